#include "TemplateDialog.h"

#include "GuiTestEnvironment.h"

#include <atomic>
#include <thread>

namespace {

// Counts the payloads still alive, so a test sees when they are freed.
struct Tracked {
    explicit Tracked(std::atomic<int>& count, int value) : count(count), value(value) { ++count; }
    ~Tracked() { --count; }
    std::atomic<int>& count;
    int value;
};

// Records where its messages went outside itself: the test reads them
// after the window is gone.
class Receiver : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{5, "Receiver", 80, 40, 8, {}};
        return t;
    }
    explicit Receiver(std::vector<int>& received) : TemplateDialog(nullptr, Tmpl()), received_(received) {}

protected:
    void OnAppMessage(const AppMessage& m) override
    {
        const Tracked* payload = m.Payload<Tracked>();
        received_.push_back(payload ? payload->value : m.Param());
    }

private:
    std::vector<int>& received_;
};

class WindowPosterTest : public GuiFixture {};

TEST_F(WindowPosterTest, MessagesForADestroyedWindowAreDroppedAndFreed)
{
    std::atomic<int> alive{0};
    std::vector<int> received;
    auto* window = new Receiver(received);
    WindowPoster poster = window->Poster();
    EXPECT_TRUE(poster.Alive());
    EXPECT_TRUE(poster.Post(1, 0, std::make_unique<Tracked>(alive, 10)));
    EXPECT_EQ(alive, 1);
    delete window; // before the queued message could be delivered
    EXPECT_FALSE(poster.Alive());
    GuiTest::RunFor(50); // time for a wrong delivery to show; nothing is awaited
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(alive, 0) << "the queued payload is freed with the window";

    EXPECT_FALSE(poster.Post(2, 0, std::make_unique<Tracked>(alive, 20)));
    EXPECT_EQ(alive, 0) << "a post after the window is gone frees its payload at once";
    EXPECT_FALSE(WindowPoster().Post(3));
}

TEST_F(WindowPosterTest, WorkerThreadsPostToALiveWindowInOrder)
{
    constexpr int kThreads = 2, kEach = 200;
    std::atomic<int> alive{0};
    std::vector<int> received;
    {
        Receiver window(received);
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([poster = window.Poster(), t, &alive] {
                for (int i = 0; i < kEach; ++i)
                    poster.Post(1, 0, std::make_unique<Tracked>(alive, t * kEach + i));
            });
        for (auto& worker : workers)
            worker.join();
        ASSERT_TRUE(GuiTest::RunUntil([&] { return received.size() == size_t(kThreads * kEach); }));
    }
    EXPECT_EQ(alive, 0);
    for (int t = 0; t < kThreads; ++t) {
        int last = -1;
        for (int value : received)
            if (value / kEach == t) {
                EXPECT_GT(value, last) << "one thread's messages arrive in the order posted";
                last = value;
            }
    }
}

TEST_F(WindowPosterTest, AWorkerPostingWhileTheWindowGoesNeverReachesIt)
{
    // Bounded, so the queue never floods the event loop.
    constexpr int kPosts = 20000;
    std::atomic<int> alive{0};
    std::atomic<int> posted{0};
    std::vector<int> received;
    auto* window = new Receiver(received);
    std::thread worker([poster = window->Poster(), &alive, &posted] {
        for (int i = 0; i < kPosts; ++i) {
            poster.Post(1, 0, std::make_unique<Tracked>(alive, 1));
            ++posted;
        }
    });
    while (posted < 10)
        std::this_thread::yield();
    GuiTest::RunFor(5); // some posts delivered, most likely; the test holds either way
    delete window;      // most likely while the worker is still posting
    size_t delivered = received.size();
    worker.join();
    GuiTest::RunFor(10); // time for a post after the window to show
    EXPECT_EQ(received.size(), delivered);
    EXPECT_EQ(alive, 0);
}

TEST_F(WindowPosterTest, ALatestMessageStillQueuedIsReplacedNotQueuedAgain)
{
    std::atomic<int> alive{0};
    std::vector<int> received;
    {
        Receiver window(received);
        WindowPoster poster = window.Poster();
        std::thread worker([&poster, &alive] {
            for (int i = 0; i < 1000; ++i)
                poster.PostLatest(1, 0, std::make_unique<Tracked>(alive, 100 + i));
            poster.Post(2, 7);
        });
        worker.join();
        EXPECT_EQ(alive, 1) << "each replaced payload is freed at once";
        ASSERT_TRUE(GuiTest::RunUntil([&] { return received.size() == 2; }));
        GuiTest::RunFor(20); // time for a second delivery of the latest to show
        EXPECT_EQ(received, (std::vector<int>{1099, 7})) << "one delivery, of the newest value";
        EXPECT_EQ(alive, 0);

        EXPECT_TRUE(poster.PostLatest(1, 5));
        ASSERT_TRUE(GuiTest::RunUntil([&] { return received.size() == 3; }));
        EXPECT_EQ(received.back(), 5) << "once delivered, the next one is queued again";

        poster.PostLatest(1, 0, std::make_unique<Tracked>(alive, 200));
    }
    EXPECT_EQ(alive, 0) << "a latest message still queued is freed with the window";
    GuiTest::RunFor(20); // time for a delivery after the window to show
    EXPECT_EQ(received.size(), 3u);
}

} // namespace
