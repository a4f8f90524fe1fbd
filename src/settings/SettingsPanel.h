#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class UIButton;
class UIImage;
class UIRect;
class UIText;
class World;
}  // namespace engine

// The settings panel, copied from its template over whatever scene shows
// (the main menu, a paused fight) and removed when closed. It makes one tab
// per page of the schema that has something to show, and each page's rows
// from the schema's rows (SettingsRowView), then the page's own widgets
// when it names a template. Keys and the pad move between its buttons (its
// FocusGroup takes them from the panel beneath); Escape or B closes it.
class SettingsPanel : public engine::Component {
    BB_COMPONENT(SettingsPanel)
public:
    static SettingsPanel* Instance(const engine::World& world);
    static constexpr const char* kTemplate = "templates/settings/panel.json";

    // Where the tabs and the pages go, and the copies that fill them.
    engine::Ref<engine::SceneObject> tabs;
    engine::Ref<engine::SceneObject> pages;
    std::string tabTemplate = "templates/settings/tab.json";
    std::string rowTemplate = "templates/settings/row.json";
    float tabSpacing = 100;  // design pixels between tab centres, down the column
    float rowSpacing = 110;  // design pixels between row centres
    float firstY = 260;      // design pixels: the first tab's and row's centre above the panel's
    // Back's click. It plays from a source of the scene beneath, since the
    // panel and its own sources go at once.
    engine::Asset<engine::AudioClip> click;
    float clickPitchVariation = 0.0f;  // a fraction, as AudioSource::pitchVariation
    static constexpr const char* kClickObject = "Settings Click";

    // Copies the panel over the active scene (or gives the one open).
    static SettingsPanel* Open(engine::World& world);
    // While a panel is there, this frame included when it just closed.
    static bool IsOpen(const engine::World& world);

    void ShowPage(std::string name);
    const std::string& page() const { return page_; }
    void Close();
    // The Back button: a click, then Close.
    void Back();

protected:
    void onCreate() override;

private:
    void Build();

    std::string page_;
    bool built_ = false;
};

// One row of the panel: its label, its value and the buttons that change it.
// Every row has < value > in the same columns, so the focus moves straight
// up and down: < lowers (a toggle: off), > raises (on), the value steps on
// (toggles and steps round, sliders up to the top).
class SettingsRowView : public engine::Component {
    BB_COMPONENT(SettingsRowView)
public:
    std::string key;
    engine::Ref<engine::UIText> label;
    engine::Ref<engine::UIText> value;
    engine::Ref<engine::UIButton> lower;
    engine::Ref<engine::UIButton> raise;
    engine::Ref<engine::UIButton> step;  // on the value: the next value, round
    engine::Ref<engine::UIRect> bar;     // a slider's filled part (optional)
    engine::Ref<engine::UIRect> barBack;

    void Bind(std::string settingKey);
    void Lower();
    void Raise();
    void Step();
    void Refresh();

protected:
    void onStart() override;
    void onDestroy() override;

private:
    void OnChanged(const std::string& changedKey, int newValue);
    void Change(int delta, bool wrap);
};

// A tab: shows its page.
class SettingsTab : public engine::Component {
    BB_COMPONENT(SettingsTab)
public:
    std::string page;
    engine::Ref<engine::UIText> label;
    engine::Ref<engine::UIImage> back;
    void Show();
};

// What a menu's Settings button calls: opens the panel over this scene.
class SettingsOpener : public engine::Component {
    BB_COMPONENT(SettingsOpener)
public:
    void Open();
};
