// The precompiled header: external headers only, and only the named Qt
// headers that most of the tree's sources include themselves (never the
// umbrella modules, whose precompiled form is ten times larger and which
// every compilation would have to map).
#pragma once
#ifdef __cplusplus
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>
#endif
