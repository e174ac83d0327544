#pragma once
// Sets the interpolation switch for a scope and restores it on exit, whatever the test does with it.
#include "vuvO1233di.h"

class ModeScope {
  public:
    explicit ModeScope(bool bilinear) : saved_(Use_bilinear) { Use_bilinear = bilinear; }
    ~ModeScope() { Use_bilinear = saved_; }
    ModeScope(const ModeScope &) = delete;
    ModeScope &operator=(const ModeScope &) = delete;

  private:
    bool saved_;
};
