// Redrawing the panel map on screen on a hover move over a full 84-position
// panel: the hit test, the two slot pictures redrawn into the drawing
// bitmap and the visible part painted, as the control's paint does. The
// target is 2 ms. Needs a display (xvfb-run); without one it reports so.
#include "BenchToolkit.h"
#include "QvdfConfig.h"
#include "SimQvdfSample.h"
#include "UserMap.h"
#include "UserMapOwner.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

using namespace qvdf_config;

namespace {

class QuietOwner : public UserMapOwner {
public:
    void SelectBreaker(int, int) override {}
    void EditSelected() override {}
    void OnAddBreakerOne() override {}
    void OnAddBreakerTwo() override {}
    void OnAddBreakerThree() override {}
    void OnAddBreakerSubfeed() override {}
    void OnDeleteBreaker() override {}
    bool EditOpen() const override { return true; }
};

void BM_HoverMoveRedraw(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    QvdfConfig config = FullConfig();
    QuietOwner owner;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* placeholder = new wxWindow(frame, wxID_ANY, wxPoint(10, 10), wxSize(20, 20));
    auto* ctrl = new OwnerDrawnCtrl(frame, wxID_ANY);
    {
        UserMap map(171, owner);
        map.Init(*ctrl);
        map.SetConfig(&config);
        map.Place(*placeholder);
        map.SetupScroll();
        wxBitmap screen(map.Width(), map.Height(), 24);
        const wxPoint at = ctrl->GetPosition();
        int row = 5;
        for (auto _ : state) {
            // Down the left column, one position per move: every move
            // changes the hovered slot.
            row = row < 25 ? row + 1 : 5;
            map.ForwardMouseMove(*frame, at + wxPoint(4 * 25 + 5, row * 32 + 5));
            wxMemoryDC dc(screen);
            map.Paint(dc, map.Width(), map.Height());
        }
    }
    frame->Destroy();
}
BENCHMARK(BM_HoverMoveRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
