/*
 * Checks that FileSignature tells a file's kind from its leading bytes alone and that readHead
 * fetches no more than those bytes.
 */
#include "utils/common/file_signature.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FileSignature, TellsPicturesAndPdfsByTheirFirstBytes) {
  using K = FileSignature::Kind;
  // Only a full signature counts: six of PNG's eight bytes, a lone "B" and "GIF88a" all stay
  // Unknown.
  const struct {
    QByteArray head;
    K kind;
  } cases[] = {
      {QByteArray("\xFF\xD8\xFF\xE1", 4), K::Jpeg},
      {QByteArray("\x89PNG\r\n\x1A\n", 8), K::Png},
      {"GIF87a", K::Gif},
      {"GIF89a..", K::Gif},
      {"BM6", K::Bmp},
      {"%PDF-1.7", K::Pdf},
      {QByteArray("\x89PNG\r\n", 6), K::Unknown},
      {"GIF88a", K::Unknown},
      {"B", K::Unknown},
      {"", K::Unknown},
      {"<html>", K::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head.toHex().toStdString());
    EXPECT_EQ(FileSignature::of(c.head), c.kind);
  }
  EXPECT_TRUE(FileSignature::isPicture(K::Bmp));
  EXPECT_FALSE(FileSignature::isPicture(K::Pdf));
  EXPECT_FALSE(FileSignature::isPicture(K::Unknown));
}

TEST(FileSignature, ReadsOnlyTheHeadOfAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file holds 8 + 4096 = 4104 bytes, so a result of kHeadBytes shows that reading stopped
  // early.
  file.write(QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(4096, 'x'));
  file.close();
  EXPECT_EQ(FileSignature::readHead(path)->size(), FileSignature::kHeadBytes);
  // A file that cannot be opened gives no value.
  EXPECT_FALSE(FileSignature::readHead(dir.filePath(QStringLiteral("missing"))));
}
