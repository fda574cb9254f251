// The model's share of redrawing the panel map on a hover move over a full
// 84-position panel: the hit test, the hover change and the drawing steps
// of the whole picture. The target for the whole redraw is 2 ms.
#include "MapModel.h"
#include "MapPicture.h"
#include "QvdfConfig.h"
#include "SimQvdfSample.h"

#include <benchmark/benchmark.h>

using namespace qvdf_config;

namespace {

void BM_HoverMoveSteps(benchmark::State& state)
{
    QvdfConfig config = FullConfig();
    MapModel map(kLargeMap.width, kLargeMap.height);
    map.SetConfig(&config);
    int y = 0;
    for (auto _ : state) {
        y = (y + 17) % kLargeMap.height;
        map.HoverSlot(map.SlotAtPoint(100, y, 0));
        benchmark::DoNotOptimize(DescribeMap(map, kLargeMap));
    }
}
BENCHMARK(BM_HoverMoveSteps)->Unit(benchmark::kMicrosecond);

} // namespace
