/*
 * Builds the settings panel from the schema and turns its button presses into setting changes.
 * Open copies the template and calls Build, which makes the tabs, the page holders and the rows,
 * then shows the first page. A row's button goes through Change to GameSettings::Set, whose
 * `changed` signal comes back to the rows, and the one with that key redraws. Rows and tabs hold
 * no pointer to the panel; they find it through the world's service. The page name ties a tab to
 * its holder, so both must carry the same one.
 */
#include "settings/SettingsPanel.h"

#include "engine/audio/audio_source.h"
#include "engine/content/instantiate.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "settings/GameSettings.h"
#include "settings/SettingsSchema.h"

// Null while no panel is registered, so callers check the result before using it.
SettingsPanel* SettingsPanel::Instance(const engine::World& world) {
    return world.service<SettingsPanel>();
}

namespace {

constexpr engine::Color kTabShown{1.0f, 0.85f, 0.3f, 1.0f};
constexpr engine::Color kTabHidden{1.0f, 1.0f, 1.0f, 0.55f};

// Custom rows do not count, because Build makes no row view for them. A page with nothing but
// custom rows gets a tab only if it names a content template.
bool PageHasRows(std::string_view page) {
    for (const SettingRow& row : SettingsSchema())
        if (row.page == page && row.kind != SettingKind::Custom) return true;
    return false;
}

// The scene's own click source, made the first time the panel needs it.
engine::AudioSource& LastingClickSource(engine::World& world) {
    // The object left by an earlier click is found by its name and used again, so repeated closing
    // does not pile up sources in the scene.
    if (engine::SceneObject* o = world.activeScene().find(SettingsPanel::kClickObject))
        if (auto* source = o->getComponent<engine::AudioSource>()) return *source;
    return world.createObject(SettingsPanel::kClickObject).addComponent<engine::AudioSource>();
}

// Sets the height only; the x that the template gave stays. An object without a UIRect is left
// where it is.
void PlaceY(engine::SceneObject& o, float y) {
    if (auto* rect = o.getComponent<engine::UIRect>()) rect->anchoredPosition.y = y;
}

}  // namespace

void SettingsPanel::describe(engine::TypeBuilder<SettingsPanel>& t) {
    t.section("SETTINGS PANEL");
    t.required("tabs", &SettingsPanel::tabs, "the panel shows no tabs");
    t.required("pages", &SettingsPanel::pages, "the panel shows no settings");
    t.field("tabTemplate", &SettingsPanel::tabTemplate);
    t.field("rowTemplate", &SettingsPanel::rowTemplate);
    t.field("tabSpacing", &SettingsPanel::tabSpacing).unit("px");
    t.field("rowSpacing", &SettingsPanel::rowSpacing).unit("px");
    t.field("firstY", &SettingsPanel::firstY).unit("px");
    t.field("click", &SettingsPanel::click);
    t.field("clickPitchVariation", &SettingsPanel::clickPitchVariation);
    t.runtime("page", &SettingsPanel::page_);
    t.operation("ShowPage", &SettingsPanel::ShowPage);
    t.operation("Close", &SettingsPanel::Close);
    t.operation("Back", &SettingsPanel::Back);
}

void SettingsPanel::onCreate() {
    // From here on Instance finds this panel, which is how Open avoids making a second one and how
    // tabs and rows reach it.
    world().registerService(*this, engine::DuplicateRemoval::WholeObject);
}

SettingsPanel* SettingsPanel::Open(engine::World& world) {
    // An open panel is handed back as it stands, with its current page and focus; it is not built
    // again.
    if (SettingsPanel* open = Instance(world)) return open;
    engine::SceneObject* root = engine::instantiate(world, kTemplate, nullptr);
    if (!root) return nullptr;
    SettingsPanel* panel = root->getComponent<SettingsPanel>();
    if (!panel) {
        engine::Log::error(std::string(kTemplate) + ": the root has no SettingsPanel");
        // Without the component nothing could fill or close the copy, so it is removed and the
        // caller gets null, as when the template gives no object.
        world.destroy(*root);
        return nullptr;
    }
    // Built before Open returns, so the caller receives a panel that already has its tabs, rows
    // and shown page.
    panel->Build();
    engine::Log::info("settings opened");
    return panel;
}

bool SettingsPanel::IsOpen(const engine::World& world) {
    return Instance(world) != nullptr;
}

void SettingsPanel::Build() {
    // A second run would add another set of tabs and pages beside the first.
    if (built_) return;
    built_ = true;
    if (!tabs || !pages) return;  // required: reported on load
    engine::World& w = world();
    // The pages to show are gathered first so that the index used for placing the tabs counts only
    // these; a skipped page leaves no gap in the column.
    std::vector<const SettingsPage*> shown;
    SettingsRowView* first = nullptr;
    for (const SettingsPage& page : SettingsPages())
        if (PageHasRows(page.name) || !page.content.empty()) shown.push_back(&page);

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const SettingsPage& page = *shown[i];
        if (engine::SceneObject* tab = engine::instantiate(w, tabTemplate, tabs.get())) {
            tab->setName(std::string(page.name));
            // With the default firstY of 260 and tabSpacing of 100, the tabs sit at 260, 160, 60
            // and so on.
            PlaceY(*tab, firstY - static_cast<float>(i) * tabSpacing);
            if (auto* view = tab->getComponent<SettingsTab>()) {
                view->page = std::string(page.name);
                if (engine::UIText* text = view->label.get())
                    text->setText(std::string(page.title));
            }
        }
        // ShowPage looks the holder up by this name, so it must equal the `page` given to the tab
        // above.
        engine::SceneObject& holder = w.createObject(std::string(page.name), pages.get());
        // Each page starts again from the top. With the default spacing of 110, two rows sit at
        // 260 and 150 and leave y at 40, so the page's own content is moved by 40 - 260 = -220
        // from where its template puts it. A page without rows moves its content by 0.
        float y = firstY;
        for (const SettingRow& row : SettingsSchema()) {
            if (row.page != page.name || row.kind == SettingKind::Custom) continue;
            engine::SceneObject* copy = engine::instantiate(w, rowTemplate, &holder);
            // The other rows use the same template, so the loop stops at the first failure; the
            // page's own content is still tried.
            if (!copy) break;
            copy->setName(std::string(row.key));
            PlaceY(*copy, y);
            if (auto* view = copy->getComponent<SettingsRowView>()) {
                view->Bind(std::string(row.key));
                if (!first) first = view;
            }
            y -= rowSpacing;
        }
        // A page's own widgets start where its rows end.
        if (!page.content.empty())
            if (engine::SceneObject* content = engine::instantiate(w, page.content, &holder))
                if (auto* rect = content->getComponent<engine::UIRect>())
                    rect->anchoredPosition.y += y - firstY;
    }
    // Comes after the loop because ShowPage needs all holders and tabs in place: it turns off
    // every page but one, and until then all of them are active.
    if (!shown.empty()) ShowPage(std::string(shown.front()->name));
    // Keys start on the first row's value, ready to change it.
    if (auto* group = object().getComponent<engine::FocusGroup>(); group && first)
        group->focus(first->step.get());
}

// The name is taken by value on purpose: SettingsRowView::OnChanged passes page(), a reference to
// the very `page_` that is assigned below.
void SettingsPanel::ShowPage(std::string name) {
    if (!pages) return;
    bool found = false;
    for (std::size_t i = 0; i < pages->childCount(); ++i)
        if (engine::SceneObject* p = pages->child(i)) found = found || p->name() == name;
    // Checked before anything is switched, so an unknown name is reported and the current page
    // stays up instead of leaving the panel empty.
    if (!found) {
        sceneError("page", "there is no page '" + name + "'");
        return;
    }
    page_ = name;
    for (std::size_t i = 0; i < pages->childCount(); ++i)
        if (engine::SceneObject* p = pages->child(i)) p->setActive(p->name() == name);
    if (tabs)
        for (std::size_t i = 0; i < tabs->childCount(); ++i)
            if (engine::SceneObject* t = tabs->child(i))
                if (auto* view = t->getComponent<SettingsTab>()) {
                    // The label is put together here from the mark and the translated title, so it
                    // holds finished text in one language. That is why a language change has to
                    // run ShowPage again, even for the page already shown.
                    const bool shown = view->page == name;
                    if (engine::UIImage* back = view->back.get())
                        back->color = shown ? kTabShown : kTabHidden;
                    // Not by its colour alone: the shown page's tab is marked.
                    if (engine::UIText* text = view->label.get())
                        for (const SettingsPage& p : SettingsPages())
                            if (p.name == view->page)
                                text->setText((shown ? "\u25B8 " : "") +
                                              world().system<engine::Translation>().text(
                                                  std::string(p.title)));
                }
}

void SettingsPanel::Close() {
    // A repeated call while the panel is already going does nothing, so the closing is logged and
    // requested once.
    if (object().isDestroying()) return;
    engine::Log::info("settings closed");
    world().destroy(object());
}

void SettingsPanel::Back() {
    // Close has the same check, but without this one a second press in that time would still play
    // the click.
    if (object().isDestroying()) return;
    if (click) {
        engine::AudioSource& source = LastingClickSource(world());
        // Set on each use, since the source may have been made by an earlier panel. It must live
        // outside this panel, or the Close below would take the sound with it.
        source.pitchVariation = clickPitchVariation;
        source.playOneShot(click);
    }
    Close();
}

void SettingsRowView::describe(engine::TypeBuilder<SettingsRowView>& t) {
    t.section("SETTINGS ROW");
    t.field("key", &SettingsRowView::key);
    t.field("label", &SettingsRowView::label);
    t.field("value", &SettingsRowView::value);
    t.field("lower", &SettingsRowView::lower);
    t.field("raise", &SettingsRowView::raise);
    t.field("step", &SettingsRowView::step);
    t.field("bar", &SettingsRowView::bar);
    t.field("barBack", &SettingsRowView::barBack);
    t.operation("Lower", &SettingsRowView::Lower);
    t.operation("Raise", &SettingsRowView::Raise);
    t.operation("Step", &SettingsRowView::Step);
}

void SettingsRowView::onStart() {
    // The signal is how a row learns of changes made elsewhere, such as fullscreen switched by the
    // window while the panel is open.
    GameSettings::Of(world()).changed.listen(*this, &SettingsRowView::OnChanged);
}

void SettingsRowView::onDestroy() {
    // GameSettings outlives the panel's rows, so a row takes itself off the list before it goes.
    // If the system is not there, there is nothing to leave.
    if (auto* settings = world().findSystem<GameSettings>()) settings->changed.forget(*this);
}

void SettingsRowView::Bind(std::string settingKey) {
    // The key is kept even when no row matches it; Refresh and Change look it up again and then do
    // nothing, so such a row stays as its template made it.
    key = std::move(settingKey);
    const SettingRow* row = FindSetting(key);
    if (!row) {
        sceneError("key", "no setting '" + key + "'");
        return;
    }
    if (engine::UIText* text = label.get()) text->setText(std::string(row->label));
    const bool slider = row->kind == SettingKind::Slider;
    if (bar) bar->object().setActive(slider);
    if (barBack) barBack->object().setActive(slider);
    // Without a bar beneath, the value sits in the middle of its button.
    if (engine::UIText* text = value.get(); text && !slider)
        if (auto* rect = text->object().getComponent<engine::UIRect>())
            rect->anchoredPosition.y = 0;
    Refresh();
}

void SettingsRowView::Refresh() {
    const SettingRow* row = FindSetting(key);
    if (!row) return;
    // For the language row this is an index into Translation's list, which is why it can pick the
    // name below; other rows turn their number into text themselves.
    const int v = GameSettings::Of(world()).Get(key);
    if (engine::UIText* text = value.get()) {
        // Each language by its own name, whatever the language shown.
        const auto& languages = world().system<engine::Translation>().languages();
        text->setText(row->kind == SettingKind::Language
                          ? languages[static_cast<std::size_t>(v)].name
                          : row->valueText(v));
    }
    // Equal bounds would divide by zero. The full width is read from the back each time, as the
    // bar's own width is overwritten: with a range of 0 to 100, a value of 25 and a back 200 wide,
    // the bar becomes 50.
    if (bar && barBack && row->max > row->min) {
        const float full = barBack->size.x;
        bar->size.x =
            full * static_cast<float>(v - row->min) / static_cast<float>(row->max - row->min);
    }
}

void SettingsRowView::Change(int delta, bool wrap) {
    const SettingRow* row = FindSetting(key);
    if (!row) return;
    auto& settings = GameSettings::Of(world());
    int next = settings.Get(key) + delta * row->step;
    // The limit comes from GameSettings::Max because the language row's depends on the languages
    // offered. A toggle of 0 to 1 with step 1 that stands at 1 gets next = 2: with `wrap` it
    // returns to 0, without it Set clamps it back to 1. Sliders do not wrap, so they stop at the
    // top.
    if (wrap && row->kind != SettingKind::Slider && next > settings.Max(key)) next = row->min;
    settings.Set(key, next);
    // Redrawn directly because Set raises `changed` only for a real change, and the row listens
    // only from onStart on.
    Refresh();
}

void SettingsRowView::Lower() {
    // Needs no lower check: a value below the minimum is clamped by Set, so pressing at the bottom
    // changes nothing.
    Change(-1, false);
}

void SettingsRowView::Raise() {
    Change(1, false);
}

void SettingsRowView::Step() {
    Change(1, true);
}

void SettingsRowView::OnChanged(const std::string& changedKey, int) {
    // Each listening row hears about every setting, so all but the one concerned drop out here.
    if (changedKey != key) return;
    Refresh();
    // The tabs' labels are made in the language they were shown in.
    if (key == "language")
        if (SettingsPanel* panel = SettingsPanel::Instance(world())) panel->ShowPage(panel->page());
}

void SettingsTab::describe(engine::TypeBuilder<SettingsTab>& t) {
    t.field("page", &SettingsTab::page);
    t.field("label", &SettingsTab::label);
    t.field("back", &SettingsTab::back);
    t.operation("Show", &SettingsTab::Show);
}

void SettingsTab::Show() {
    // Build fills `page` with the holder's name. Without a registered panel the press does
    // nothing.
    if (SettingsPanel* panel = SettingsPanel::Instance(world())) panel->ShowPage(page);
}

void SettingsOpener::describe(engine::TypeBuilder<SettingsOpener>& t) {
    t.operation("Open", &SettingsOpener::Open);
}

void SettingsOpener::Open() {
    // The result is not needed: a failure has no panel to act on, and a press while one is open
    // just finds that panel.
    SettingsPanel::Open(world());
}
