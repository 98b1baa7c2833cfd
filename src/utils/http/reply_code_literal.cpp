/*
 * Recovers how a reply's code was written, which the parsed JSON no longer tells. keepFraction()
 * acts only on a code parsed as a number, gets its raw text from topLevel() and puts a text in its
 * place if that was fractional. topLevel() walks the object with one index, which each skip helper
 * leaves just past what it read.
 */
#include "utils/http/reply_code_literal.h"

#include "services/bean/common/base_response.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void skipSpace(const QByteArray& s, qsizetype& i) {
  while (i < s.size() && isSpace(s.at(i))) ++i;
}

// Moves past a string starting at s[i] == '"'; false when unterminated.
bool skipString(const QByteArray& s, qsizetype& i) {
  for (++i; i < s.size(); ++i) {
    if (s.at(i) == '\\') {
      // Together with the loop's own step this passes the escaped character too, so an escaped
      // quote does not end the string.
      ++i;
    } else if (s.at(i) == '"') {
      ++i;
      return true;
    }
  }
  return false;
}

bool skipValue(const QByteArray& s, qsizetype& i) {
  if (i >= s.size()) return false;
  const char c = s.at(i);
  if (c == '"') return skipString(s, i);
  if (c == '{' || c == '[') {
    // Braces and brackets share one depth, and strings are skipped whole so that a bracket inside
    // a text is not counted. For {"a":[1]} the depth goes 1, 2, 1, 0.
    int depth = 0;
    while (i < s.size()) {
      const char d = s.at(i);
      if (d == '"') {
        if (!skipString(s, i)) return false;
        continue;
      }
      if (d == '{' || d == '[') ++depth;
      if (d == '}' || d == ']') {
        if (--depth == 0) {
          ++i;
          return true;
        }
      }
      ++i;
    }
    return false;
  }
  while (i < s.size() && s.at(i) != ',' && s.at(i) != '}' && s.at(i) != ']' && !isSpace(s.at(i))) ++i;
  // The scalar may be empty when no value follows the colon; keepFraction() turns such a literal
  // away.
  return true;
}

}  // namespace

std::optional<QByteArray> ReplyCodeLiteral::topLevel(const QByteArray& json, const QByteArray& key) {
  qsizetype i = 0;
  skipSpace(json, i);
  if (i >= json.size() || json.at(i) != '{') return std::nullopt;
  ++i;
  std::optional<QByteArray> found;
  while (true) {
    skipSpace(json, i);
    if (i >= json.size()) return std::nullopt;
    if (json.at(i) == '}') return found;
    if (json.at(i) != '"') return std::nullopt;
    const qsizetype keyStart = i + 1;
    if (!skipString(json, i)) return std::nullopt;
    // The index is already past the closing quote, hence the extra 1: in {"code":0.0} keyStart is
    // 2 and i is 7, which gives 4 characters.
    const QByteArray name = json.mid(keyStart, i - keyStart - 1);
    skipSpace(json, i);
    if (i >= json.size() || json.at(i) != ':') return std::nullopt;
    ++i;
    skipSpace(json, i);
    const qsizetype valueStart = i;
    if (!skipValue(json, i)) return std::nullopt;
    if (name == key) found = json.mid(valueStart, i - valueStart);
    skipSpace(json, i);
    if (i < json.size() && json.at(i) == ',') {
      ++i;
      continue;
    }
    if (i < json.size() && json.at(i) == '}') return found;
    return std::nullopt;
  }
}

void ReplyCodeLiteral::keepFraction(const QByteArray& json, QJsonObject& reply) {
  const QJsonValue code = reply.value(QStringLiteral("code"));
  if (!code.isDouble()) return;
  const std::optional<QByteArray> literal = topLevel(json, "code");
  if (!literal || literal->isEmpty()) return;
  // A plain integer such as 200 stays a number in the reply; 0.0 and 2e2 go on to be replaced.
  if (!literal->contains('.') && !literal->contains('e') && !literal->contains('E')) return;
  bool ok = false;
  const double value = literal->toDouble(&ok);
  if (!ok) return;
  reply.insert(QStringLiteral("code"), BaseResponse::fractionalText(value));
}
