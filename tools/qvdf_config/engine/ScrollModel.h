#pragma once

namespace qvdf_config {

// Vertical scrolling of the map's picture, three visible heights tall: the
// offset, the scroll-bar position in percent and the steps of the wheel, the
// keys and the scroll strip. A drawing layer shows the picture from Offset().
class ScrollModel {
public:
    static constexpr int kMaxOffset = 672;
    static constexpr int kDefaultStep = 32;
    static constexpr int kPageStep = 64;
    static constexpr int kArrowStep = 32;

    enum class Key { PageUp, PageDown, Up, Down, Other };

    // height: the visible height in pixels.
    explicit ScrollModel(int height = 0) : height_(height) {}

    // Until this runs the largest offset is 0: nothing scrolls.
    void SetupScroll() { max_ = kMaxOffset; }
    // Back to the top, as a new picture is installed.
    void Reset()
    {
        offset_ = 0;
        barPos_ = 0;
    }

    int Offset() const { return offset_; }
    int MaxOffset() const { return max_; }
    int BarPosition() const { return barPos_; }
    int Height() const { return height_; }

    // Scrolls down or up by amount pixels (32 when 0 or less), clamped to
    // 0..MaxOffset().
    void ScrollBy(bool down, int amount);
    // delta: the signed wheel delta; positive scrolls up one page step.
    void Wheel(int delta);
    // True when the key is one of the scrolling keys.
    bool KeyDown(Key key);
    // A press at startY released at y inside the scroll strip: a click moves
    // towards y's percentage of the height, a drag moves by whole steps.
    void StripRelease(int startY, int y);

private:
    void UpdateBar();

    int height_;
    int max_ = 0;
    int offset_ = 0;
    int barPos_ = 0;
};

// Lets through at most one left-button press per 300 ms.
class ClickDebounce {
public:
    static constexpr long kIntervalMs = 300;
    // nowMs: a monotonic clock in milliseconds. True when the press counts.
    bool Press(long nowMs);

private:
    bool armed_ = true;
    long pressedAt_ = 0;
};

} // namespace qvdf_config
