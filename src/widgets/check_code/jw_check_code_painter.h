#pragma once

#include "widgets/check_code/jw_check_code_layout.h"

class QPainter;

// Draws one layout: characters shifted by offsetX, dots where they are.
class JWCheckCodePainter {
 public:
  explicit JWCheckCodePainter(JWCheckCodeLayout layout) : layout_(std::move(layout)) {}

  void paint(QPainter& painter) const;
  const JWCheckCodeLayout& layout() const { return layout_; }

 private:
  JWCheckCodeLayout layout_;
};
