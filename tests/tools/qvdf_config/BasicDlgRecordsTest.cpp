// Adding and deleting through the dialog and the map's context menu, and
// the file commands through the file-dialog seam.
#include "BasicDlgFixture.h"

#include "AddSubfeedDlg.h"
#include "ControlDriver.h"
#include "PanelEdits.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <utility>
#include <wx/radiobut.h>

using namespace qvdf_config;
using namespace BasicDlgIds;

namespace {

using Answer = Prompt::Answer;
using Icon = Prompt::Icon;

// Each test gets its own scratch directory for the files it saves and loads; the fixture's dialog
// and scripted prompts come from BasicDlgFixture.
class BasicDlgRecordsTest : public BasicDlgFixture {
protected:
    void SetUp() override
    {
        BasicDlgFixture::SetUp();
        // The process id keeps two runs of the test binary apart. Removing the directory first
        // clears what an earlier run left under the same name.
        dir = testing::TempDir() + "qvdf_dlg_" + std::to_string(::getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The base tear-down closes the dialog and checks that every announced prompt came, so the
        // directory is only removed after that.
        BasicDlgFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes. A file that cannot be opened reads as an empty
        // string, which the load and overwrite checks compare against.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        // The stream is a temporary, so it flushes and closes at the end of the statement, before
        // the test goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Right-clicks the slot of a breaker position of the current view and
    // chooses the item of its popup.
    void RightClickPosition(int position, const std::string& item, const std::function<void()>& thenExpect = {})
    {
        // A breaker position is turned into its map slot, so both helpers take the same route
        // through the map.
        RightClickSlot(MapModel::BreakerSlot(position), item, thenExpect);
    }
    void RightClickSlot(int slot, const std::string& item, const std::function<void()>& thenExpect = {})
    {
        // Goes from slot to grid cell to pixel through the map model. The click lands 3 pixels
        // inside the cell's corner, so it falls on the cell and not on its border.
        const MapModel& model = dialog->Map().Model();
        const MapCell cell = model.MapSlot(model.SlotAt(slot));
        const MapCell pixel = model.CellToPixel(cell.Col, cell.Row);
        // The popup item is announced before the mouse events because the popup comes up during
        // the right-click. Any question the item raises is announced after it (thenExpect), in the
        // order it will come.
        prompts->ExpectPopupItem(item);
        if (thenExpect)
            thenExpect();
        MouseInput down{MouseAction::RightDown, pixel.Col + 3, pixel.Row + 3};
        MouseInput up{MouseAction::RightUp, pixel.Col + 3, pixel.Row + 3};
        ControlDriver::Mouse(*dialog, kMap, down);
        ControlDriver::Mouse(*dialog, kMap, up);
    }

    // The dialog's configuration is as the correction after an add leaves it.
    void ExpectNoFindings()
    {
        // Works on a copy, so the check cannot change the dialog's configuration.
        QvdfConfig copy = dialog->Config();
        std::string minor;
        // Validate counts the findings and writes the minor ones into the string, which is printed
        // if the count is not zero.
        EXPECT_EQ(copy.Validate(false, &minor, nullptr), 0) << minor;
    }

    std::string dir;
};

TEST_F(BasicDlgRecordsTest, AddedBreakersTakeTheCtsOfTheirPositions)
{
    // Each case sets panel size, layout and connector 1 type, adds a breaker, and gives the CT
    // expected on each pole and the default name.
    struct Case {
        const char* what;
        int panel;
        uint16_t size, layout, connector1;
        int poles, d;
        unsigned slot;
        std::vector<uint16_t> cts;
        const char* name;
    };
    const Case cases[] = {
        {"right column, normal", 0, 42, 1, 0, 2, 21, 2, {26, 27}, "BREAKER #02"},
        {"reversed connector 1, first", 0, 42, 1, 10, 1, 0, 1, {25}, "BREAKER #01"},
        {"reversed connector 1, last", 0, 42, 1, 10, 1, 20, 41, {5}, "BREAKER #41"},
        {"panel B", 1, 42, 1, 0, 1, 0, 1, {64}, "BREAKER #01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvdfConfig config = Sample();
        // Empties panel A so that the CT held by Sample's first breaker (CT 5) is free for the
        // "reversed connector 1, last" case.
        config.Panels[0].Panel.BreakerCnt = 0;
        // CT 5 is marked with voltage index 7 beforehand, so the check below shows that the
        // correction after the add rewrote the index of a pole it took.
        config.Cts[5].VoltageIndex = 7;
        PanelConfig& p = config.Panels[size_t(c.panel)].Panel;
        p.PanelSize = c.size;
        p.Layout = c.layout;
        p.Connector1Type = c.connector1;
        BuildWith(config);
        if (c.panel == 1) {
            // The add works on the panel the dialog shows, so panel B must be shown first.
            ASSERT_TRUE(Click(kPanelB));
        }
        // The new poles' voltage indexes are set by the correction, which
        // shows nothing (any box would be unexpected).
        const int index = dialog->AddBreaker(c.panel, c.slot, c.poles, c.d);
        // AddBreaker returns the new breaker's index, or -1 when it refuses the add, as the next
        // test shows.
        ASSERT_GE(index, 0);
        const BreakerConfig& b = dialog->Config().Panels[size_t(c.panel)].Breakers[size_t(index)];
        EXPECT_EQ(b.Name, c.name);
        for (size_t j = 0; j < c.cts.size(); ++j) {
            EXPECT_EQ(b.Ct[j], c.cts[j]) << "pole " << j;
            EXPECT_NE(dialog->Config().Cts[b.Ct[j]].VoltageIndex, 7) << "pole " << j;
        }
        ExpectNoFindings();
        // Checked per case, so a prompt that came in one case is not blamed on another.
        prompts->VerifyDone();
    }
}

TEST_F(BasicDlgRecordsTest, ABreakerOnAUsedCtIsRefusedByName)
{
    BuildWith(Sample());
    // Position index 0 is served by CT 5, which the first breaker holds
    // from another position.
    dialog->Config().Panels[0].Breakers[0].Position = 6;
    prompts->ExpectMessagePrefix("Cannot add breaker: CT '", Answer::Ok, Icon::Error);
    // A refusal returns -1 and leaves the breaker count at 1.
    EXPECT_EQ(dialog->AddBreaker(0, 1, 1, 0), -1);
    EXPECT_EQ(dialog->Config().Panels[0].Panel.BreakerCnt, 1);
}

TEST_F(BasicDlgRecordsTest, ThePopupOfAFreePositionAddsAndOfABreakerDeletes)
{
    BuildWith(Sample());
    // Position 1 is free in Sample, so its popup offers adds; the one-pole add becomes the
    // selection and fills the breaker fields.
    RightClickPosition(1, "One-Pole");
    ASSERT_EQ(dialog->Config().Panels[0].Panel.BreakerCnt, 2);
    ExpectNoFindings();
    EXPECT_EQ(dialog->CurrentSelection().type, kSelectBreaker);
    EXPECT_EQ(Text(kBreakerName), dialog->Config().Panels[0].Breakers[size_t(dialog->CurrentSelection().index)].Name);

    // Declining the question keeps the breaker.
    RightClickPosition(0, "Delete Breaker", [this] {
        // Only the prefix is checked here; the next deletion checks the whole text, which ends in
        // the breaker's name.
        prompts->ExpectMessagePrefix("Are you sure you want to delete this Breaker?\n\n\t", Answer::No);
    });
    EXPECT_EQ(dialog->Config().Panels[0].Panel.BreakerCnt, 2);

    RightClickPosition(0, "Delete Breaker", [this] {
        prompts->ExpectMessage("Are you sure you want to delete this Breaker?\n\n\tFIRST", Answer::Yes);
    });
    EXPECT_EQ(dialog->Config().Panels[0].Panel.BreakerCnt, 1);
    // The freed CT 5 is back at voltage index 7, the same value the subfeed test expects of its
    // freed CTs.
    EXPECT_EQ(dialog->Config().Cts[5].VoltageIndex, 7);
    EXPECT_EQ(dialog->CurrentSelection().type, kSelectNone);
    EXPECT_EQ(Text(kBreakerName), "No Breaker Selected");
}

TEST_F(BasicDlgRecordsTest, DeletingASubfeedFreesItsCtsAndKeepsTheirRatios)
{
    QvdfConfig config = Sample();
    config.Cts[47].Primary = 500;
    BuildWith(config);
    // Subfeeds at an auxiliary place are shown in the auxiliary view, so it must be open before
    // its slot is clicked.
    ASSERT_TRUE(Click(kAuxiliaryBreakers));
    RightClickSlot(MapModel::SubfeedSlot(0, 0), "Delete Breaker", [this] {
        prompts->ExpectMessage("Are you sure you want to delete this Subfeed?\n\n\tAUX FEED", Answer::Yes);
    });
    EXPECT_EQ(dialog->Config().Panels[0].Panel.SubfeedCnt, 0);
    // Sample gave the subfeed CTs 47 to 51, and each of them is expected back at voltage index 7.
    for (int ct = 47; ct <= 51; ++ct)
        EXPECT_EQ(dialog->Config().Cts[size_t(ct)].VoltageIndex, 7) << ct;
    // The primary set on CT 47 before the deletion survives it.
    EXPECT_EQ(dialog->Config().Cts[47].Primary, 500);
}

TEST_F(BasicDlgRecordsTest, TheAddSubfeedDialogOffersTheFreeGroups)
{
    // Both main boards of type 4, no cross-configuration: panel A may use
    // groups 3..10, so eight radios; group 3 (CTs 5..8, 39) is taken by
    // the first breaker's CT 5.
    QvdfConfig config = Sample();
    config.Panels[0].Panel.MainBoardType = 4;
    config.Panels[1].Panel.MainBoardType = 4;
    config.Panels[0].Panel.SubfeedCnt = 0;
    BuildWith(config);
    std::vector<bool> offered;
    // Records the enabled state of each group radio, picks the second size radio and confirms.
    // With the first radio standing for group 3, the expected list reads: taken, seven free
    // (groups 4 to 10), then eight not allowed.
    prompts->ExpectDialog("Add Subfeed", [&offered](TemplateDialog& add) {
        for (int i = 0; i < AddSubfeedDlg::kSubfeeds; ++i)
            offered.push_back(add.Item(AddSubfeedDlg::kFirstSubfeed + i)->IsThisEnabled());
        add.ItemAs<wxRadioButton>(AddSubfeedDlg::kFirstSize + 1)->SetValue(true);
        DialogDriver::Click(add, kIdOk);
    });
    // Panel A, in the panel, at place 10. The index is that of the new subfeed, or -1 if the add
    // did not happen.
    const int index = dialog->AddSubfeedAt(0, SubfeedConfig::kInPanel, 10);
    ASSERT_GE(index, 0);
    // The correction after the add shows nothing and is kept.
    ExpectNoFindings();
    const std::vector<bool> expected{false, true,  true,  true,  true,  true,  true,  true,
                                     false, false, false, false, false, false, false, false};
    EXPECT_EQ(offered, expected);
    const SubfeedConfig& s = dialog->Config().Panels[0].Subfeeds[size_t(index)];
    EXPECT_EQ(s.Name, "SUBFEED #02");
    EXPECT_EQ(s.Rating, 225);
    // Group 3 is taken, so the first free group (4) is used, and its first CT follows group 3's
    // CTs 5 to 8.
    EXPECT_EQ(s.Ct[0], 9);
    EXPECT_EQ(dialog->Config().Cts[9].Primary, 500);

    // Cancelled, nothing changes.
    prompts->ExpectDialog("Add Subfeed", [](TemplateDialog& add) { add.EndDialog(wxID_CANCEL); });
    // Cancelling the Add Subfeed dialog returns -1 and leaves the one subfeed added above.
    EXPECT_EQ(dialog->AddSubfeedAt(0, SubfeedConfig::kInPanel, 20), -1);
    EXPECT_EQ(dialog->Config().Panels[0].Panel.SubfeedCnt, 1);
}

TEST_F(BasicDlgRecordsTest, SavedFileHoldsWhatTheDialogShows)
{
    BuildWith(Sample());
    // The name is edited through the fields and applied, so the file can show that the save writes
    // the dialog's state and not Sample's.
    ASSERT_TRUE(Click(kEditUnit));
    ASSERT_TRUE(Type(kUnitName, "NEW NAME"));
    ASSERT_TRUE(Click(kApplyUnit));
    const std::string path = dir + "/unit.qvd.cfg";
    // Also checks the default extension and the default name the Save As dialog is opened with.
    prompts->ExpectFile("Save As", path).WithFileDefaults("qvd.cfg", "");
    prompts->ExpectMessage("Successfully saved configuration to: " + path, Answer::Ok, Icon::None);
    ASSERT_TRUE(Click(kSaveToFile));
    const std::string bytes = Bytes(path);
    // 16 bytes cover the four-byte count, the schema, the name length and the eight name bytes
    // read below.
    ASSERT_GT(bytes.size(), 16u);
    // Byte count of the payload, schema 4 (42 positions), then the unit
    // record: its name as a 16-bit length and the bytes.
    const uint32_t count = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8 | uint8_t(bytes[2]) << 16
        | uint32_t(uint8_t(bytes[3])) << 24;
    // The first four bytes are little-endian, with byte 0 the lowest. A file of N bytes must hold
    // N - 4 there, so the count covers the payload only.
    EXPECT_EQ(count, bytes.size() - 4);
    EXPECT_EQ(bytes.substr(4, 2), std::string("\x04\x00", 2));
    // "NEW NAME" is 8 characters, so its 16-bit little-endian length is 8 then 0.
    EXPECT_EQ(bytes.substr(6, 2), std::string("\x08\x00", 2));
    EXPECT_EQ(bytes.substr(8, 8), "NEW NAME");
}

TEST_F(BasicDlgRecordsTest, SaveRefusalsAndOverwrite)
{
    BuildWith(Sample());
    const std::string path = dir + "/unit.qvd.cfg";
    // An existing file, so the refusals can show that it is left alone and the last save that it
    // is replaced.
    Write(path, "old bytes");

    prompts->ExpectFile("Save As", dir + "/unit.cfg");
    // A name without the '.qvd.cfg' ending is refused before anything is written.
    prompts->ExpectMessage("QVDF files must have the '.qvd.cfg' extension", Answer::Ok, Icon::Error);
    ASSERT_TRUE(Click(kSaveToFile));
    EXPECT_FALSE(std::filesystem::exists(dir + "/unit.cfg"));

    // A configuration the file cannot hold is refused; the old file stays.
    const QvdfConfig sound = dialog->Config();
    // 42 breakers with 1000-character names on every panel give the save more than the file format
    // can take.
    for (PanelBlock& b : dialog->Config().Panels) {
        for (int i = 0; i < 42; ++i)
            b.Breakers[size_t(i)].Name = std::string(1000, 'N');
        b.Panel.BreakerCnt = 42;
    }
    prompts->ExpectFile("Save As", path);
    prompts->ExpectMessage("Failed to save configuration to: " + path
                               + "\n\nThe configuration does not fit into a configuration file.",
                           Answer::Ok);
    ASSERT_TRUE(Click(kSaveToFile));
    EXPECT_TRUE(Bytes(path) == "old bytes");

    // Config() hands back the dialog's own configuration, so assigning the copy taken before the
    // change restores it.
    dialog->Config() = sound;
    prompts->ExpectFile("Save As", path);
    prompts->ExpectMessagePrefix("Successfully saved configuration to: ", Answer::Ok);
    ASSERT_TRUE(Click(kSaveToFile));
    EXPECT_TRUE(Bytes(path) != "old bytes");

    // Cancelling the file dialog does nothing.
    prompts->ExpectFile("Save As", std::nullopt);
    ASSERT_TRUE(Click(kSaveToFile));
}

TEST_F(BasicDlgRecordsTest, LoadAdoptsAFileAndRefusalsKeepTheDialogsConfiguration)
{
    QvdfConfig saved = Sample();
    saved.Unit.UnitName = "FROM FILE";
    const std::string path = dir + "/saved.qvd.cfg";
    // The file is written straight from a configuration, without the dialog, so only the load path
    // goes through the UI.
    ASSERT_EQ(saved.SaveFile(path).Result, ConfigFileResult::Ok);

    BuildWith(Sample());
    // A selection made before the refusals must still be shown after them.
    dialog->SelectBreaker(kSelectBreaker, 0);
    prompts->ExpectFile("Open", dir + "/saved.cfg");
    prompts->ExpectMessage("Only QVDF configuration files with the '.qvd.cfg' extension are supported", Answer::Ok,
                           Icon::Error);
    ASSERT_TRUE(Click(kLoadFromFile));
    prompts->ExpectFile("Open", dir + "/missing.qvd.cfg");
    // The second line of the message is the system's text for the failed open.
    prompts->ExpectMessage("Could not open configuration file: " + dir
                               + "/missing.qvd.cfg\n\nNo such file or directory",
                           Answer::Ok, Icon::Error);
    ASSERT_TRUE(Click(kLoadFromFile));
    // Both refusals keep the dialog's configuration and the fields showing it.
    EXPECT_EQ(dialog->Config().Unit.UnitName, "SAMPLE UNIT");
    EXPECT_EQ(Text(kBreakerName), "FIRST");

    prompts->ExpectFile("Open", path);
    ASSERT_TRUE(Click(kLoadFromFile));
    EXPECT_EQ(dialog->Config().Unit.UnitName, "FROM FILE");
    EXPECT_EQ(Text(kUnitName), "FROM FILE");
    // The file has a first breaker too: the selection stays on it.
    EXPECT_EQ(Text(kBreakerName), "FIRST");
    // The test expects Install to Unit to be disabled after a load from a file.
    EXPECT_FALSE(Enabled(kInstallToUnit));
}

TEST_F(BasicDlgRecordsTest, SelectionsSurviveALoadWhereTheFileHasTheirRecords)
{
    using Entry = SelectionMemory::Entry;
    struct Case {
        const char* what;
        void (*change)(QvdfConfig&);
        Entry panelA, auxA;            // panel B keeps its main feed in every case
        const char *shownA, *shownAux; // the breaker name field of panel A's two views
    };
    // Before each load, panel A's breaker view selects breaker 0, its auxiliary view selects
    // subfeed 0, and panel B's breaker view selects its main feed. Each case changes the file and
    // gives the selections expected to survive.
    const Case cases[] = {
        {"the same records", [](QvdfConfig&) {}, {kSelectBreaker, 0}, {kSelectSubfeed, 0}, "FIRST", "AUX FEED"},
        {"no breaker on panel A",
         [](QvdfConfig& c) { c.Panels[0].Panel.BreakerCnt = 0; },
         {},
         {kSelectSubfeed, 0},
         "No Breaker Selected",
         "AUX FEED"},
        {"the subfeed in the panel now",
         [](QvdfConfig& c) {
             c.Panels[0].Subfeeds[0].Placement = SubfeedConfig::kInPanel;
             c.Panels[0].Subfeeds[0].Position = 11;
             c.Validate(true, nullptr, nullptr); // its CTs take the phases of its new place
         },
         {kSelectBreaker, 0},
         {},
         "FIRST",
         "No Breaker Selected"},
        // The index names the record at that place once the file's records
        // are sorted.
        {"breakers out of order",
         [](QvdfConfig& c) {
             // Adds a second breaker to the file and swaps it in front of FIRST. FIRST is still
             // expected at index 0, so the records are sorted on load before the remembered index
             // is used.
             ASSERT_TRUE(AddBreaker(c, 0, 9, 1, 4).Added());
             c.Panels[0].Breakers[1].Name = "FIFTH";
             std::swap(c.Panels[0].Breakers[0], c.Panels[0].Breakers[1]);
         },
         {kSelectBreaker, 0},
         {kSelectSubfeed, 0},
         "FIRST",
         "AUX FEED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvdfConfig file = Sample();
        file.Unit.UnitName = "FROM FILE";
        c.change(file);
        const std::string path = dir + "/selections.qvd.cfg";
        ASSERT_EQ(file.SaveFile(path).Result, ConfigFileResult::Ok);

        BuildWith(Sample());
        dialog->SelectBreaker(kSelectBreaker, 0);
        ASSERT_TRUE(Click(kAuxiliaryBreakers));
        dialog->SelectBreaker(kSelectSubfeed, 0);
        ASSERT_TRUE(Click(kPanelB));
        ASSERT_TRUE(Click(kPanelBreakers));
        // Selection().Get takes panel then view, with 0 the breaker view and 1 the auxiliary view,
        // as the checks below read them back.
        dialog->SelectBreaker(kSelectMainFeed, 0);

        prompts->ExpectFile("Open", path);
        ASSERT_TRUE(Click(kLoadFromFile));
        ASSERT_EQ(Text(kUnitName), "FROM FILE");
        // A remembered record that the file no longer holds at its place is dropped to an empty
        // entry, as the "no breaker" and moved-subfeed cases expect.
        EXPECT_EQ(dialog->Selection().Get(0, 0), c.panelA);
        EXPECT_EQ(dialog->Selection().Get(0, 1), c.auxA);
        EXPECT_EQ(dialog->Selection().Get(1, 0), (Entry{kSelectMainFeed, 0}));
        EXPECT_EQ(dialog->Selection().Get(1, 1), Entry{});
        // The load opens panel A's breakers: fields, Edit button and map
        // show the remembered record, or that there is none.
        EXPECT_EQ(Text(kBreakerName), c.shownA);
        // The Edit button and the map's highlight follow the remembered entry: both are off when
        // it is empty.
        EXPECT_EQ(Enabled(kEditBreaker), c.panelA.type != kSelectNone);
        EXPECT_EQ(dialog->Map().Model().Selected() >= 0, c.panelA.type != kSelectNone);
        ASSERT_TRUE(Click(kAuxiliaryBreakers));
        EXPECT_EQ(Text(kBreakerName), c.shownAux);
        EXPECT_EQ(dialog->Map().Model().Selected() >= 0, c.auxA.type != kSelectNone);
        ASSERT_TRUE(Click(kPanelB));
        EXPECT_EQ(Text(kBreakerName), "No Breaker Selected"); // B's auxiliary view
        ASSERT_TRUE(Click(kPanelBreakers));
        EXPECT_EQ(Text(kBreakerName), dialog->Config().Panels[1].Panel.Mains.MainFeed.Name);
        prompts->VerifyDone();
    }
}

// Each load shows the loaded configuration's unit type: a detected type
// chosen, an unknown one with neither radio chosen, and for a panel A of
// 42 positions (or none installed) both radios off and neither chosen,
// whatever the load before had shown. A save writes the type the
// configuration holds.
TEST_F(BasicDlgRecordsTest, UnitTypeRadiosShowEachLoadedConfiguration)
{
    // Kinds of file: ZY, other PDU, a unit type the detection cannot tell, panel A of 42
    // positions, and panel A not installed.
    enum Kind { kZy, kOther, kUnknown, kSmall, kNoPanelA };
    struct Case {
        const char* what;
        Kind file;
        const char* detection; // the start of the detection's message, or none
        bool enabled;
        bool zy, other; // shown chosen
        uint16_t type;  // panel A's LargePanelType, in the dialog and in the saved file
    };
    const Case cases[] = {
        {"ZY", kZy, "The software has detected a ZY configuration.", true, true, false, 1},
        {"not detected", kUnknown, "The software could not detect your unit type", true, false, false, 0},
        {"other PDU", kOther, "The software has detected a Non-ZY PDU unit.", true, false, true, 2},
        {"42 positions", kSmall, nullptr, false, false, false, 2},
        {"ZY again", kZy, "The software has detected a ZY configuration.", true, true, false, 1},
        {"panel A not installed", kNoPanelA, "The software has detected a ZY configuration.", false, false, false, 1},
    };
    // Starts every kind from Sample with LargePanelType 2. The small kind returns as it is; the
    // others get a panel A of 84 positions and the connector and layout mix that makes each kind.
    auto fileOf = [](Kind kind) {
        QvdfConfig c = Sample();
        PanelConfig& a = c.Panels[0].Panel;
        PanelConfig& b = c.Panels[1].Panel;
        a.LargePanelType = 2; // what a small panel keeps
        if (kind == kSmall)
            return c;
        a.PanelSize = 84;
        a.Layout = b.Layout = 1;
        a.Connector1Type = 0;
        a.Connector2Type = kind == kOther ? 10 : 9;
        b.Connector1Type = kind == kOther ? 9 : 1;
        b.Connector2Type = 10;
        if (kind == kUnknown)
            b.Layout = 0;
        if (kind == kNoPanelA)
            a.Installed = false;
        // Setting up the large panel needs Validate to fill in its CTs before the file is saved.
        c.Validate(true, nullptr, nullptr); // the CTs' signal paths of the large panel
        return c;
    };
    // One dialog serves all cases in order, so each load follows the one before. "ZY again" after
    // "42 positions" shows that the radios are turned back on.
    BuildWith(Sample());
    const std::string path = dir + "/type.qvd.cfg", saved = dir + "/saved.qvd.cfg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(fileOf(c.file).SaveFile(path).Result, ConfigFileResult::Ok);
        prompts->ExpectFile("Open", path);
        // Only loads that run the detection announce its message; the 42-position load shows none.
        if (c.detection)
            prompts->ExpectMessagePrefix(c.detection, Answer::Ok);
        ASSERT_TRUE(Click(kLoadFromFile));
        prompts->VerifyDone();
        EXPECT_EQ(Enabled(kUnitTypeZy), c.enabled);
        EXPECT_EQ(Enabled(kUnitTypeOther), c.enabled);
        EXPECT_EQ(dialog->ItemAs<wxRadioButton>(kUnitTypeZy)->GetValue(), c.zy);
        EXPECT_EQ(dialog->ItemAs<wxRadioButton>(kUnitTypeOther)->GetValue(), c.other);
        // The dialog keeps the type it loaded: 0 when undetected, and 2 for the small panel, which
        // is the value fileOf set.
        EXPECT_EQ(dialog->Config().Panels[0].Panel.LargePanelType, c.type);

        prompts->ExpectFile("Save As", saved);
        prompts->ExpectMessagePrefix("Successfully saved configuration to: ", Answer::Ok);
        ASSERT_TRUE(Click(kSaveToFile));
        QvdfConfig written;
        // Reads the saved file back, so the check is on the written type and not on the dialog's
        // memory.
        ASSERT_EQ(written.LoadFile(saved).Result, ConfigFileResult::Ok);
        EXPECT_EQ(written.Panels[0].Panel.LargePanelType, c.type);
    }
}

} // namespace
