#include "utils/common/qd_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(QDUtilsStringMD5, HashesTheUtf8Bytes) {
  EXPECT_EQ(QDUtils::stringMD5(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_EQ(QDUtils::stringMD5(QStringLiteral("123456")), QStringLiteral("e10adc3949ba59abbe56e057f20f883e"));
  EXPECT_EQ(QDUtils::stringMD5(QStringLiteral("密码")), QStringLiteral("a8105204604a0b11e916f3879aae3b0b"));
}

}  // namespace
