/*
 * Turns wheel turns, scrolling keys and strip releases into a pixel offset held within 0..max_,
 * and keeps the bar position as that offset's percentage of max_. Every input goes through
 * ScrollBy. ClickDebounce separately drops presses that come too soon after a counted one.
 */
#include "ScrollModel.h"

#include <cmath>
#include <cstdlib>

namespace qvdf_config {

void ScrollModel::ScrollBy(bool down, int amount)
{
    if (amount <= 0)
        amount = kDefaultStep;
    if (down) {
        offset_ += amount;
        if (offset_ > max_)
            offset_ = max_;
    } else if (offset_ - amount < 0) {
        barPos_ = 0;
        offset_ = 0;
        amount = 0;
    } else {
        offset_ -= amount;
    }
    if (amount > 0)
        UpdateBar();
}

void ScrollModel::UpdateBar()
{
    // Before the range is set there is nothing to scroll: the bar stays at
    // the top rather than taking 0/0.
    if (max_ <= 0) {
        barPos_ = 0;
        return;
    }
    // Example: offset 32 of 672 is 4.76 percent, rounded up to 5.
    barPos_ = int(std::ceil(float(offset_) / float(max_) * 100.0f));
}

void ScrollModel::Wheel(int delta) { ScrollBy(delta < 0, kPageStep); }

bool ScrollModel::KeyDown(Key key)
{
    switch (key) {
    case Key::PageUp:
        ScrollBy(false, kPageStep);
        return true;
    case Key::PageDown:
        ScrollBy(true, kPageStep);
        return true;
    case Key::Up:
        ScrollBy(false, kArrowStep);
        return true;
    case Key::Down:
        ScrollBy(true, kArrowStep);
        return true;
    case Key::Other:
        break;
    }
    return false;
}

void ScrollModel::StripRelease(int startY, int y)
{
    const int moved = std::abs(startY - y);
    // More than 10 pixels is a drag and moves by whole 32-pixel steps, at least one. Example: 70
    // pixels moves 64, 20 moves 32.
    if (moved > 10) {
        int d = moved / 32 * 32;
        if (d < 32)
            d = 32;
        ScrollBy(startY < y, d);
        return;
    }
    if (height_ <= 0)
        return;
    // A click moves the bar towards y's percentage of the height: by their distance, capped at 64,
    // ignored below 3 down or 4 up, and raised to 32. Example: height 400, y 200, bar 0 scrolls 50
    // down.
    const double p = barPos_;
    const double t = double(y) / height_ * 100.0;
    const bool down = p < t;
    int d = int(std::fabs(t - p));
    if (d > 64)
        d = 64;
    if (d < (down ? 3 : 4))
        return;
    if (d < 32)
        d = 32;
    ScrollBy(down, d);
}

bool ClickDebounce::Press(long nowMs)
{
    // Re-arms once 300 ms have passed since the last counted press. Example: presses at 1000, 1200
    // and 1300 ms: the first and last count.
    if (!armed_ && nowMs - pressedAt_ >= kIntervalMs)
        armed_ = true;
    if (!armed_)
        return false;
    armed_ = false;
    pressedAt_ = nowMs;
    return true;
}

} // namespace qvdf_config
