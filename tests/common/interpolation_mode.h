/*
 * Both guards hold the previous flag values as members, so nested scopes unwind in reverse order
 * and an early return still restores them.
 */
#pragma once
// Sets the interpolation switches for a scope and restores them on exit, whatever the test does with them.
#include "vuvO1233di.h"

// Leaves Use_accurate as it finds it.
class ModeScope {
  public:
    explicit ModeScope(bool bilinear) : saved_(Use_bilinear) { Use_bilinear = bilinear; }
    ~ModeScope() { Use_bilinear = saved_; }
    ModeScope(const ModeScope &) = delete;
    ModeScope &operator=(const ModeScope &) = delete;

  private:
    bool saved_;
};

enum class Interpolation { bilinear, bicubic, accurate };

class InterpolationScope {
  public:
    explicit InterpolationScope(Interpolation mode) : bilinear_(Use_bilinear), accurate_(Use_accurate) {
        // Bicubic has no flag of its own: it clears both, while accurate gives false and true.
        Use_bilinear = mode == Interpolation::bilinear;
        Use_accurate = mode == Interpolation::accurate;
    }
    ~InterpolationScope() {
        Use_bilinear = bilinear_;
        Use_accurate = accurate_;
    }
    // A copy's destructor would write the saved flags back a second time.
    InterpolationScope(const InterpolationScope &) = delete;
    InterpolationScope &operator=(const InterpolationScope &) = delete;

  private:
    bool bilinear_, accurate_;
};
