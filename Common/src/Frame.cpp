#include "Frame.h"

#include "Crc.h"

#include <cassert>
#include <mutex>

namespace {

// The pool never gives frames back to the heap: it grows to the largest
// number of frames in use at one time.
struct FramePool {
    std::mutex lock;
    Frame* head = nullptr;
    int total = 0;
    int free = 0;
};

FramePool& Pool()
{
    static FramePool pool;
    return pool;
}

Frame* NewFrame()
{
    Frame* f = new Frame;
    f->next = f;
    f->length = 0;
    return f;
}

std::once_flag poolOnce;

} // namespace

void FramePoolInit(int count)
{
    std::call_once(poolOnce, [count] {
        FramePool& pool = Pool();
        std::lock_guard<std::mutex> guard(pool.lock);
        int n = count > 0 ? count : 12;
        for (int i = 0; i < n; ++i) {
            Frame* f = NewFrame();
            f->next = pool.head;
            pool.head = f;
        }
        // Frames taken and given back before the first init are counted
        // already.
        pool.total += n;
        pool.free += n;
    });
}

Frame* FrameAlloc()
{
    FramePool& pool = Pool();
    Frame* f;
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (pool.head) {
            f = pool.head;
            pool.head = f->next;
            --pool.free;
        } else {
            f = nullptr;
            ++pool.total;
        }
    }
    if (!f)
        f = NewFrame();
    f->next = f;
    f->length = 0;
    return f;
}

void FrameFree(Frame* frame)
{
    // A frame still linked into a list would corrupt the free list.
    assert(frame && frame->next == frame);
    if (!frame || frame->next != frame)
        return;
    FramePool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.lock);
    frame->next = pool.head;
    pool.head = frame;
    ++pool.free;
}

void FramePoolStats(int& total, int& free)
{
    FramePool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.lock);
    total = pool.total;
    free = pool.free;
}

uint32_t AppendFcs(Frame* frame)
{
    // Room for the check bytes is always there: body holds kMaxBody + 2.
    assert(frame->length <= uint32_t(Frame::kMaxBody));
    uint16_t fcs = uint16_t(~Fcs16Update(frame->body, frame->length, kFcsInit));
    frame->body[frame->length] = uint8_t(fcs);
    frame->body[frame->length + 1] = uint8_t(fcs >> 8);
    frame->length += 2;
    return frame->length;
}

bool CheckFcs(const Frame* frame)
{
    return frame->length >= 2 && Fcs16Update(frame->body, frame->length, kFcsInit) == kFcsGood;
}

void StripFcs(Frame* frame) { frame->length = frame->length > 2 ? frame->length - 2 : 0; }
