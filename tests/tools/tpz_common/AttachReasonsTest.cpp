// Every failure of the attach steps says why: the step's own text, an empty
// line, then the reason of the request that failed, whether the unit refused
// it, stayed silent or went away with its adapter in the middle of the step.
#include "KtpzAttach.h"

#include "CaseName.h"
#include "GzpLink.h"
#include "PortSettings.h"
#include "ScriptFlowUi.h"
#include "ShortWaits.h"
#include "SimKtpz.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "UnpluggableUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <tuple>

using namespace tpz_common;
using program_common::TargetInfo;

namespace {

constexpr int kAdapterPort = 26;
const char kNote[] = "The record stays blank.";

enum class Provocation { kRefused, kSilent, kUnplugged };

struct ProvocationCase {
    const char* name;
    Provocation how;
    const char* reason;
};

void PrintTo(const ProvocationCase& c, std::ostream* os) { *os << c.name; }

const ProvocationCase kProvocations[] = {
    {"Refused", Provocation::kRefused, "The unit refused the request."},
    {"Silent", Provocation::kSilent, "The unit did not answer in time."},
    {"Unplugged", Provocation::kUnplugged,
     "The line to the unit is gone (the adapter was unplugged or its port closed)."},
};

enum class Step { kIdentify, kPing, kPortSettings, kConfiguration, kBlankRecord };

struct FailureCase {
    const char* name;
    Step step;
    uint16_t schema; // the unit's, and the info's for the steps after the identity check
    uint16_t build;
    int command;      // every request of it fails
    const char* text; // the box's own text
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const FailureCase kFailures[] = {
    {"SchemaNeverRead", Step::kIdentify, 5, 35, TpzUser::kGetSchemaVersion, "Could not attach to an KTPZ unit"},
    {"VersionTextNeverRead", Step::kIdentify, 5, 35, TpzUser::kGetFirmware, "Could not attach to an KTPZ unit"},
    {"FirmwareInfoNotRead", Step::kIdentify, 4, 35, TpzUser::kGetFirmware,
     "The attached device has an unknown hardware type: ?\n\nThis tool only works with KTPZ"},
    {"Ping", Step::kPing, 5, 35, TpzUser::kGetRunState, "Could not communicate with the KTPZ"},
    {"PortSettings", Step::kPortSettings, 5, 35, TpzUser::kReadPortSettings,
     "Failed to read port configuration of attached unit"},
    {"ConfigurationFromBuild35", Step::kConfiguration, 4, 35, TpzUser::kReadUnitConfig,
     "Failed to extract configuration from attached unit."},
    {"ConfigurationLeftBlank", Step::kBlankRecord, 4, 34, TpzUser::kReadUnitConfig,
     "Failed to extract configuration from attached unit."},
};

using ReasonCase = std::tuple<FailureCase, ProvocationCase>;

class AttachReasonsTest : public ::testing::TestWithParam<ReasonCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(adapter_.PlugIn());
        ASSERT_TRUE(link_.Open(kAdapterPort, 115200)) << link_.LastOpenReason();
    }
    void TearDown() override
    {
        if (unplugger_.joinable())
            unplugger_.join();
        EXPECT_EQ(ui_.waits, 0);
    }

    // From the command's first request on, the unit fails every request of
    // it the way the case says.
    void Provoke(Provocation how, int command)
    {
        SimUnit::Faults faults;
        switch (how) {
        case Provocation::kRefused:
            faults.refuse = 1000;
            break;
        case Provocation::kSilent:
            faults.noAnswer = 1000;
            ShortWaits::FromCommand(unit_, link_, command);
            break;
        case Provocation::kUnplugged:
            // The first request goes unanswered and the adapter is pulled
            // while the channel waits for it; the wait is long, so only the
            // lost line can end it. The unit's own thread cannot stop itself.
            faults.noAnswer = 1;
            link_.SetTimeouts(Patient());
            unit_.OnRequest([this, command](const SimUnit::Request& r) {
                if (!r.payload.empty() && r.payload[0] == command && !seen_.exchange(true))
                    requested_.set_value();
            });
            unplugger_ = std::thread([this] {
                if (requested_.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready)
                    adapter_.Unplug();
            });
            break;
        }
        unit_.InjectFaults(command, faults);
    }

    static LinkTimeouts Patient()
    {
        LinkTimeouts timeouts;
        timeouts.replyMs = 20000;
        return timeouts;
    }

    // Runs the step and gives every box it showed, messages and questions.
    std::vector<std::string> Run(Step step)
    {
        KtpzAttach::Options options;
        options.blankRecordNote = kNote;
        KtpzAttach attach(link_, info_, ui_, options);
        PortSettings ports;
        TpzUnitConfig config;
        switch (step) {
        case Step::kIdentify:
            EXPECT_FALSE(attach.Identify());
            break;
        case Step::kPing:
            EXPECT_FALSE(attach.Ping());
            break;
        case Step::kPortSettings:
            EXPECT_FALSE(attach.ReadPortSettings(ports));
            break;
        case Step::kConfiguration:
            EXPECT_EQ(attach.ReadConfiguration(config), KtpzAttach::ConfigRead::kCancelled);
            break;
        case Step::kBlankRecord:
            EXPECT_EQ(attach.ReadConfiguration(config), KtpzAttach::ConfigRead::kBlank);
            break;
        }
        std::vector<std::string> boxes = ui_.questions;
        for (const auto& message : ui_.messages)
            boxes.push_back(message.first);
        return boxes;
    }

    SimKtpz unit_;
    UnpluggableUnit adapter_{unit_, kAdapterPort};
    GzpLink link_;
    ScriptFlowUi ui_;
    TargetInfo info_;
    std::promise<void> requested_;
    std::atomic<bool> seen_{false};
    std::thread unplugger_;
};

TEST_P(AttachReasonsTest, BoxSaysWhyOnALineOfItsOwn)
{
    const FailureCase& f = std::get<0>(GetParam());
    const ProvocationCase& p = std::get<1>(GetParam());
    unit_.SetSchemaVersion(f.schema);
    unit_.SetFirmwareInfo("KTPZ-MAIN", f.build, 3);
    info_.schema = f.schema;
    info_.build = f.build;
    Provoke(p.how, f.command);

    const std::vector<std::string> boxes = Run(f.step);
    std::string expected = std::string(f.text) + "\n\n" + p.reason;
    if (f.step == Step::kBlankRecord)
        expected += std::string("\n\n") + kNote;
    EXPECT_EQ(boxes, std::vector<std::string>{expected});
    if (p.how == Provocation::kUnplugged) {
        EXPECT_TRUE(seen_) << "the step never reached the request";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AttachReasonsTest,
                         ::testing::Combine(::testing::ValuesIn(kFailures), ::testing::ValuesIn(kProvocations)),
                         CaseName());

// A unit that answers at last, with a text that names another device, is
// refused for what it said: the failed tries before leave no reason behind.
TEST(AttachReasons, AnswerAfterFailedTriesGivesNoReason)
{
    constexpr int kComPort = 27;
    SimKtpz unit;
    unit.SetFirmwareVersion("QVDF V05");
    ASSERT_TRUE(unit.Start());
    unit.ExportAs(kComPort);
    GzpLink link;
    ASSERT_TRUE(link.Open(kComPort, 115200));
    SimUnit::Faults refuse;
    refuse.refuse = 3;
    unit.InjectFaults(TpzUser::kGetFirmware, refuse);
    ScriptFlowUi ui;
    TargetInfo info;
    const IdentityCheck check = KtpzAttach(link, info, ui).CheckIdentity();
    EXPECT_EQ(check.result, IdentityCheck::kWrongVersionText);
    EXPECT_EQ(check.failure, LinkFailure::None);
    EXPECT_EQ(check.Message(),
              "The attached device has an unknown hardware type: QVDF V05\n\nThis tool only works with KTPZ");
}

} // namespace
