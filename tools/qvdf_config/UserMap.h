#pragma once

#include "BitmapCtrl.h"
#include "MapModel.h"
#include "MapPicture.h"
#include "SlotPictures.h"

#include <vector>

struct QvdfConfig;
class wxWindow;

namespace qvdf_config {

class UserMapOwner;

// The panel map: the configuration's breakers, subfeeds and main feed of
// one panel drawn as pictures over their positions (view 0), or the
// auxiliary subfeed positions (view 1). Hover, selection, double click and
// the context menu; the owner carries out the menu's commands.
class UserMap : public BitmapCtrl {
public:
    static constexpr int kSmallTemplate = 172;
    // Command ids of the context menu.
    static constexpr int kCmdDeleteBreaker = 32772;
    static constexpr int kCmdAddBreakerOne = 32774;
    static constexpr int kCmdAddBreakerTwo = 32777;
    static constexpr int kCmdAddBreakerThree = 32781;
    static constexpr int kCmdAddSubfeed = 32788;

    // templateId: the dialog's template; 172 builds the small layout.
    UserMap(int templateId, UserMapOwner& owner);
    ~UserMap() override;

    // Puts the map at the placeholder's top-left corner (both share one
    // parent) with the layout's fixed size.
    void Place(wxWindow& placeholder) override;

    // The configuration is not owned (may be null); SetConfig rebuilds.
    void SetConfig(QvdfConfig* config);
    // Relinks both panels from the configuration and redraws. Records that
    // cannot be placed are left out and listed by Unplaced().
    void Rebuild();
    const std::vector<UnplacedRecord>& Unplaced() const { return model_.Unplaced(); }
    // 0 or 1, any other value is ignored; both redraw.
    void SetPanel(int panel);
    void SetView(int view);
    int CurrentPanel() const { return model_.CurrentPanel(); }
    int CurrentView() const { return model_.CurrentView(); }
    // Shows the drawing again (while a progress box is up).
    void Redraw();

    bool Small() const { return small_; }
    const MapLayoutSize& LayoutSize() const { return size_; }
    const MapModel& Model() const { return model_; }

    // The selected slot of the current panel and view, -1 for none.
    int SelectedSlot() const { return model_.Selected(); }
    int HoveredSlot() const { return model_.Hovered(); }
    // The selected slot's occupant; {0, -1} when free or none.
    void SelectedRecord(int& kind, int& index) const { model_.SelectedRecord(kind, index); }
    // Selects a record's first slot in the current panel and view (kind 0
    // or a record not shown there clears the selection) without telling
    // the owner. True when found.
    bool SelectRecord(int kind, int index);
    // Displayed slot number of a breaker position index on the current panel.
    int SlotNumber(int position) const { return model_.SlotNumber(position, model_.CurrentPanel()); }

    // A mouse move over the dialog, at point in from's client coordinates:
    // hovers the slot under the pointer.
    void ForwardMouseMove(wxWindow& from, const wxPoint& point);

protected:
    bool MayTakeFocus() const override;
    void OnMapMouse(DrawingHost& host, const MouseInput& input) override;

private:
    void DrawMap();
    void DrawSteps(const std::vector<MapDrawStep>& steps);
    void DrawSlot(int slot);
    void Hover(int slot);
    // Selects and tells the owner when the selection changed.
    void Select(int slot);
    void ShowPopup(int x, int y, MapPopup popup);
    void RunCommand(int id);

    UserMapOwner& owner_;
    bool small_;
    MapLayoutSize size_;
    MapModel model_;
    SlotPictures pictures_;
};

} // namespace qvdf_config
