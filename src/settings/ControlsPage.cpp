/*
 * Lists the input actions as rows in two columns and lets the player rebind one at a time. Build
 * makes the rows once; StartBind opens the dialog and sets waitingFor_, onUpdate polls for a press
 * or the timeout, and Finish ends the wait, applies the code and saves. A status message is kept
 * as English text and as a function that words it for a language, so ShowStatus can write it again
 * after a language change. onUpdate compares the bindings' revision and the language version with
 * those noted by RefreshRows to tell when the rows are stale.
 */
#include "settings/ControlsPage.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/core/window_keys.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "settings/ControlRowView.h"

void ControlsPage::describe(engine::TypeBuilder<ControlsPage>& t) {
    t.section("CONTROLS PAGE");
    t.field("fightColumn", &ControlsPage::fightColumn);
    t.field("menuColumn", &ControlsPage::menuColumn);
    t.field("fightTab", &ControlsPage::fightTab);
    t.field("menuTab", &ControlsPage::menuTab);
    t.field("rowTemplate", &ControlsPage::rowTemplate);
    t.field("rowSpacing", &ControlsPage::rowSpacing).unit("px");
    t.field("rowsPerPage", &ControlsPage::rowsPerPage);
    t.field("moreButton", &ControlsPage::moreButton);
    t.field("moreText", &ControlsPage::moreText);
    t.field("dialog", &ControlsPage::dialog);
    t.field("prompt", &ControlsPage::prompt);
    t.field("actionText", &ControlsPage::actionText);
    t.field("status", &ControlsPage::status);
    t.field("waitSeconds", &ControlsPage::waitSeconds).unit("s");
    t.operation("Cancel", &ControlsPage::Cancel);
    t.operation("ResetToDefaults", &ControlsPage::ResetToDefaults);
    t.operation("ShowFight", &ControlsPage::ShowFight);
    t.operation("ShowMenus", &ControlsPage::ShowMenus);
    t.operation("NextPage", &ControlsPage::NextPage);
    t.runtime("listPage", &ControlsPage::listPage_);
}

namespace {

using engine::InputBindings;
using engine::InputDevice;
using engine::Translation;

// A text in English (the log's) and how the page shows it in a language:
// made again when the player changes it.
struct Said {
    std::string english;
    // The default yields an empty text, so a plain Said{} can be called and stands for "no note"
    // in Finish.
    ControlsPage::Shown shown = [](const Translation&) { return std::string(); };
};

// "SPACE", "LEERTASTE"
Said keysSaid(std::string described) {
    // Made in a statement of its own because the capture below moves `described` away. The
    // function keeps the description as it came, not in capitals, for keys() to translate.
    std::string english = ControlsPage::Upper(described);
    return {std::move(english),
            [d = std::move(described)](const Translation& w) { return w.keys(d); }};
}

Said codeName(const InputBindings& b, InputDevice device, int code) {
    return keysSaid(b.describeCode(device, code));
}

Said keysOf(const InputBindings& b, const engine::InputAction& action, InputDevice device) {
    return keysSaid(b.describe(action, device));
}

// "FULLSCREEN", a control's name: a text of the catalogue.
Said named(std::string english) {
    return {english, [english](const Translation& w) { return w.text(english); }};
}

// Adds " (" + the pattern filled + ")" to a note, in both.
void add(Said& to, const char* pattern, const Said& a, const Said& b = {}) {
    // The leading space belongs to the note, so the "%s: %s%s" in Finish leaves no gap at the end
    // when there is none.
    to.english += " " + Translation::fill(pattern, {a.english, b.english});
    // Wraps the earlier function inside the new one, so several notes come out in the order they
    // were added. `pattern` is kept as a bare pointer and must outlive the message; the callers
    // pass literals.
    to.shown = [before = std::move(to.shown), pattern, a = a.shown,
                b = b.shown](const Translation& w) {
        return before(w) + " " + w.format(pattern, {a(w), b(w)});
    };
}

// What a key newly bound (`code`, leaving `before`) did to the window's
// own keys: taken from the window, or given back to it.
Said windowKeyNote(const InputBindings& b, const InputBindings::Codes& before, int code) {
    Said note;
    if (const engine::WindowKey* k = engine::windowKey(code))
        add(note, N_("(NOT %s NOW)"), named(ControlsPage::Upper(k->does)));
    // This runs after the bind, so holder() reports the new state: an old key is given back to the
    // window only if no control holds it now.
    for (int old : before)
        if (const engine::WindowKey* k = engine::windowKey(old);
            k && !b.holder(InputDevice::Keyboard, old))
            add(note, N_("(%s IS %s AGAIN)"), codeName(b, InputDevice::Keyboard, old),
                named(ControlsPage::Upper(k->does)));
    return note;
}

}  // namespace

std::string ControlsPage::Upper(std::string_view text) {
    return Translation::upper(text);
}

void ControlsPage::onStart() {
    Build();
}

void ControlsPage::Build() {
    if (built_) return;
    // Set before the work, so a build cut short by a missing column or a failed row is not tried
    // again.
    built_ = true;
    if (engine::SceneObject* d = dialog.get()) d->setActive(false);
    int fightRows = 0, menuRows = 0;
    for (const engine::InputAction* a : engine::InputActions::all()) {
        // Actions of any other group go to the menu column.
        const bool fight = a->group == "Fight";
        engine::SceneObject* column = (fight ? fightColumn : menuColumn).get();
        if (!column) {
            sceneError("columns", "fightColumn and menuColumn must be set: no controls are listed");
            return;
        }
        engine::SceneObject* row = engine::instantiate(world(), rowTemplate, column);
        if (!row) return;
        row->setName(std::string(a->name));
        int& index = fight ? fightRows : menuRows;
        // Each page's rows start again at the column's top.
        const int place = rowsPerPage > 0 ? index % rowsPerPage : index;
        // Rows run downwards as negative y. With 8 rows per page and a spacing of 40, index 9 gets
        // place 1 and y = -40, the same spot as index 1; ShowListPage shows only one of them at a
        // time.
        if (auto* rect = row->getComponent<engine::UIRect>())
            rect->anchoredPosition.y = -static_cast<float>(place) * rowSpacing;
        ++index;
        if (auto* view = row->getComponent<ControlRowView>()) {
            // The name must be set before Refresh, which looks the action up by it and writes
            // nothing when it finds none.
            view->action = std::string(a->name);
            view->page = engine::Ref<ControlsPage>(this);
            view->Refresh();
        }
    }
    // Comes after the loop because the page count is taken from the rows already in the column.
    ShowList(true);
    SayShadowedWindowKeys();
}

void ControlsPage::SayShadowedWindowKeys() {
    const auto& bindings = world().input().bindings();
    Said said;
    for (const engine::WindowKey& k : engine::windowKeys()) {
        const int code = engine::keyScancode(k.key);
        const engine::InputAction* a = bindings.holder(InputDevice::Keyboard, code);
        // A key that no control holds still does its window job and needs no mention.
        if (!a) continue;
        const Said key = codeName(bindings, InputDevice::Keyboard, code);
        const Said use = named(Upper(k.does));
        const Said label = named(Upper(a->label));
        const char* pattern = N_("%s IS %s'S, NOT %s");
        // Read before the English text grows and captured by value, so the translated text puts
        // its "; " in the same places.
        const bool first = said.english.empty();
        said.english += (first ? "" : "; ") +
                        Translation::fill(pattern, {key.english, label.english, use.english});
        said.shown = [before = std::move(said.shown), first, pattern, key, label,
                      use](const Translation& w) {
            return before(w) + (first ? "" : "; ") +
                   w.format(pattern, {key.shown(w), label.shown(w), use.shown(w)});
        };
    }
    // The joined text goes in as an argument rather than as the pattern, so a percent sign in it
    // is not read as a placeholder. With nothing to tell, the status stays as it was.
    if (!said.english.empty()) Say("%s", {said.english}, {said.shown});
}

void ControlsPage::ShowList(bool fight) {
    fightShown_ = fight;
    // The lists can differ in length, so a page number from one means nothing in the other.
    listPage_ = 0;
    if (engine::SceneObject* c = fightColumn.get()) c->setActive(fight);
    if (engine::SceneObject* c = menuColumn.get()) c->setActive(!fight);
    // The shown list's switch lit, the other dim.
    const engine::Color lit{0.55f, 0.42f, 0.75f, 1}, dim{0.24f, 0.18f, 0.34f, 1};
    if (engine::UIImage* t = fightTab.get()) t->color = fight ? lit : dim;
    if (engine::UIImage* t = menuTab.get()) t->color = fight ? dim : lit;
    ShowListPage();
}

void ControlsPage::NextPage() {
    if (waitingFor_) return;
    ++listPage_;
    ShowListPage();
}

void ControlsPage::ShowListPage() {
    engine::SceneObject* column = (fightShown_ ? fightColumn : menuColumn).get();
    if (!column) return;
    // Each child counts as a row, so any other object put under the column would shift the pages
    // away from the places Build gave.
    const int rows = static_cast<int>(column->childCount());
    // With paging off, all rows share one page; the max keeps the divisor at 1 for an empty
    // column.
    const int per = rowsPerPage > 0 ? rowsPerPage : std::max(rows, 1);
    // Rounds up: 17 rows at 8 per page give (17 + 7) / 8 = 3 pages. An empty column still counts
    // as 1, which keeps the remainder below from dividing by zero.
    const int pages = std::max(1, (rows + per - 1) / per);
    // NextPage only counts up, and the wrap happens here: with 3 pages, 3 becomes 0.
    listPage_ %= pages;
    for (int i = 0; i < rows; ++i)
        if (engine::SceneObject* row = column->child(static_cast<std::size_t>(i)))
            row->setActive(i / per == listPage_);
    if (engine::SceneObject* more = moreButton.get()) more->setActive(pages > 1);
    if (engine::UIText* t = moreText.get())
        t->setText(
            world().system<engine::Translation>().format(N_("MORE %d/%d"), {listPage_ + 1, pages}));
}

void ControlsPage::RefreshRows() {
    // Noted for the comparison in onUpdate; without these two lines it would rewrite the rows
    // every frame after a change.
    rowsShown_ = world().input().bindings().revision();
    rowsLanguage_ = world().system<engine::Translation>().version();
    // The hidden column is refreshed too, so ShowList can switch to it without rewriting anything.
    for (auto* column : {fightColumn.get(), menuColumn.get()}) {
        if (!column) continue;
        for (std::size_t i = 0; i < column->childCount(); ++i)
            if (engine::SceneObject* row = column->child(i))
                if (auto* view = row->getComponent<ControlRowView>()) view->Refresh();
    }
}

void ControlsPage::Say(const char* pattern, std::initializer_list<std::string_view> english,
                       std::vector<Shown> shown) {
    // The views need to last only through this call, whereas the function below lives on in shown_
    // and owns its parts.
    said_ = engine::Translation::fill(pattern, english);
    shown_ = [pattern, parts = std::move(shown)](const engine::Translation& w) {
        // A pattern takes at most three parts; places not supplied stay empty.
        std::string p[3];
        for (std::size_t i = 0; i < parts.size() && i < 3; ++i) p[i] = parts[i](w);
        return w.format(pattern, {p[0], p[1], p[2]});
    };
    ShowStatus();
}

void ControlsPage::ShowStatus() {
    if (engine::UIText* t = status.get(); t && shown_)
        t->setText(shown_(world().system<engine::Translation>()));
}

void ControlsPage::StartBind(const engine::InputAction& action, InputDevice device) {
    // The address is kept, not a copy, so the action must outlive the wait; the rows pass entries
    // found in InputActions.
    waitingFor_ = &action;
    device_ = device;
    // The press that chose the row (Enter, the pad's A) must not be taken as the answer.
    openedFrame_ = world().time().frameCount();
    waited_ = 0;
    if (engine::UIText* t = prompt.get())
        t->setText(device == InputDevice::Keyboard ? N_("PRESS A KEY FOR")
                                                   : N_("PRESS A PAD BUTTON FOR"));
    if (engine::UIText* t = actionText.get()) t->setText(Upper(action.label));
    if (engine::SceneObject* d = dialog.get()) d->setActive(true);
}

void ControlsPage::onUpdate() {
    // Another pad plugged in names its buttons its own way.
    // A new language names the keys its own way.
    if (built_ && (world().input().bindings().revision() != rowsShown_ ||
                   world().system<engine::Translation>().version() != rowsLanguage_)) {
        // Notes the new revision and version, so this branch runs once per change.
        RefreshRows();
        ShowStatus();
    }
    if (!waitingFor_ || world().time().frameCount() == openedFrame_) return;
    const int code = world().input().codeDown(device_);
    // Unscaled time keeps the timeout running while the time scale is 0, as it is during a pause.
    waited_ += world().time().unscaledDeltaTimeD();
    // The code is tested first, so a press in the very frame the time runs out still counts.
    if (code != engine::kNoCode)
        Finish(code);
    else if (waited_ >= waitSeconds)
        Finish(engine::kNoCode);
}

void ControlsPage::onDisable() {
    // The page hidden (another tab, the panel closed) while waiting: nothing changes.
    if (waitingFor_) Cancel();
}

void ControlsPage::Cancel() {
    // Ending through Finish closes the dialog and tells the player that the control keeps its key.
    // With no wait open it only hides the dialog.
    Finish(engine::kNoCode);
}

void ControlsPage::Finish(int code) {
    const engine::InputAction* action = waitingFor_;
    // Cleared before the dialog is hidden, so a further call finds no wait and changes nothing.
    waitingFor_ = nullptr;
    if (engine::SceneObject* d = dialog.get()) d->setActive(false);
    if (!action) return;
    auto& bindings = world().input().bindings();
    const Said name = named(Upper(action->label));
    // Read before the bind, since the "KEEPS" messages name the key the control had.
    const Said old = keysOf(bindings, *action, device_);
    // A cancel or a timeout leaves here, before anything is bound, saved or logged.
    if (code == engine::kNoCode)
        return Say(N_("%s KEEPS %s"), {name.english, old.english}, {name.shown, old.shown});
    // Taken before the bind so that windowKeyNote can tell which keys the control gave up.
    const InputBindings::Codes before = bindings.codes(*action, device_);
    const auto out = bindings.bind(*action, device_, code, InputBindings::Conflict::Swap);
    const Said pressed = codeName(bindings, device_, code);
    using Outcome = InputBindings::Outcome;
    switch (out.kind) {
        case Outcome::Bound: {
            // A swap leaves every key it touches with a control: only a bind
            // changes which window keys are the window's.
            const Said note =
                device_ == InputDevice::Keyboard ? windowKeyNote(bindings, before, code) : Said{};
            Say("%s: %s%s", {name.english, pressed.english, note.english},
                {name.shown, pressed.shown, note.shown});
        } break;
        case Outcome::Unchanged:
            Say(N_("%s KEEPS %s"), {name.english, old.english}, {name.shown, old.shown});
            break;
        case Outcome::Swapped: {
            const Said other = named(Upper(out.other->label));
            // Read after the bind, so this is the key the other control received. If JUMP is on
            // SPACE and KICK on F, pressing F for JUMP says "F WAS KICK'S: SWAPPED, IT IS ON SPACE
            // NOW".
            const Said otherKey = keysOf(bindings, *out.other, device_);
            Say(N_("%s WAS %s'S: SWAPPED, IT IS ON %s NOW"),
                {pressed.english, other.english, otherKey.english},
                {pressed.shown, other.shown, otherKey.shown});
            break;
        }
        case Outcome::Refused: {
            const Said other = named(Upper(out.other->label));
            Say(N_("%s IS %s'S: %s HAS NOTHING TO SWAP"),
                {pressed.english, other.english, name.english},
                {pressed.shown, other.shown, name.shown});
            break;
        }
        case Outcome::Unknown:
            Say(N_("%s CANNOT BE USED"), {pressed.english}, {pressed.shown});
            break;
    }
    // Each outcome of bind() comes through here, including those that changed nothing.
    bindings.save(world().settings());
    engine::Log::info("controls: " + statusText());
    RefreshRows();
}

void ControlsPage::ResetToDefaults() {
    // Closes a waiting dialog first; otherwise the next press would still be bound, on top of the
    // defaults.
    if (waitingFor_) Cancel();
    world().input().bindings().resetToDefaults();
    world().input().bindings().save(world().settings());
    Say(N_("EVERY CONTROL IS BACK ON ITS DEFAULT"), {}, {});
    engine::Log::info("controls: every control is back on its default");
    RefreshRows();
}
