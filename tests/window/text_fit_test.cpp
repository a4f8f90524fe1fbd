// Every text of every scene (and of the settings panel over the main menu),
// in every language, laid out as the window draws it at 1280x720 and on a
// 667x375 phone: each fits its box, shrunk no further than the readable
// minimum; and the shipped font holds every letter of every catalogue.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/sdl/font_finder.h"
#include "engine/ads/house_ad_settings.h"
#include "engine/ads/house_ad_view.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_loader.h"
#include "engine/core/input.h"
#include "engine/core/input_action.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "match/GameManager.h"
#include "match/SpeechLines.h"
#include "menus/KeyHint.h"
#include "presentation/CaptionStrip.h"
#include "settings/ControlsPage.h"
#include "settings/SettingsPanel.h"
#include "support/shipped_languages.h"
#include "types/register_all.h"

namespace {

constexpr std::pair<int, int> kWindows[] = {{1280, 720}, {667, 375}};

// The font at each pixel size, opened once.
class Fonts {
public:
    explicit Fonts(std::string file) : file_(std::move(file)) {}
    ~Fonts() {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }
    TTF_Font* at(int size) {
        auto& f = fonts_[size];
        if (!f) f = TTF_OpenFont(file_.c_str(), size);
        return f;
    }
    int width(const std::string& text, int size) {
        int w = 0, h = 0;
        TTF_SizeUTF8(at(size), text.c_str(), &w, &h);
        return w;
    }

private:
    std::string file_;
    std::map<int, TTF_Font*> fonts_;
};

// The window's rule (SdlRenderer::drawText): the size shown, and a text
// wider than 92% of its box drawn smaller, down to the readable minimum.
int drawnWidth(Fonts& fonts, const std::string& text, float fontSize, float base, float scale,
               float boxWidth) {
    int size = std::max(3, static_cast<int>(std::lround(std::max(6.0f, fontSize) * scale)));
    const int w = fonts.width(text, size);
    const float room = boxWidth * scale * 0.92f;
    if (w > room) {
        const float least = engine::readableFontSize(fontSize, base);
        const int floor = std::max(3, static_cast<int>(std::lround(std::max(6.0f, least) * scale)));
        size = std::max(floor, static_cast<int>(static_cast<float>(size) * room / w));
        return fonts.width(text, size);
    }
    return w;
}

// A world text (a speech bubble) wrapped to its box: the height it takes.
int wrappedHeight(Fonts& fonts, const std::string& text, int size, int width) {
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(fonts.at(size), text.c_str(), {255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(1, width)));
    const int h = s ? s->h : 0;
    SDL_FreeSurface(s);
    return h;
}

struct Shown {
    std::string where;
    std::string text;
    std::string prefix;  // drawn before the translated text (the shown tab's mark)
    float fontSize, base, width, height;
    bool world;
    std::string plural = {};  // a count's text: its plural, and the count shown
    long count = 0;
    std::string language = {};  // a text made at run time in this language, measured as it is
};

std::string pathOf(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// A piece that pops in (scaled from nothing by its clip) is measured at its
// resting size: at the first frame it is still too small to see.
void restPoppingPieces(engine::World& world) {
    for (auto* rect : world.components<engine::UIRect>()) {
        engine::SceneObject& o = rect->object();
        const glm::vec3 s = o.localScale();
        if (s.x == 0.0f || s.y == 0.0f) o.setLocalScale({1.0f, 1.0f, s.z});
    }
}

// A text box's place and size, as collect() measures it.
struct Box {
    std::string where;
    float fontSize = 0, width = 0, height = 0;
};

std::optional<Box> boxOf(const std::string& scene, const engine::UIText* t) {
    const engine::UIRect* rect = t ? t->rect() : nullptr;
    if (!rect) return std::nullopt;
    const auto box = rect->canvasBox();
    return Box{scene + ": " + pathOf(t->object()), t->fontSize * std::abs(rect->canvasScale().y),
               box.max.x - box.min.x, box.max.y - box.min.y};
}

// What the Controls page shows at run time, in the world's language: each
// control's name in the dialog, and the status line after a press leaves a
// control on its keys, after a bind takes a window key and when one holds it.
template <class Add>
void controlsTexts(engine::World& world, const ControlsPage& page, Add add) {
    const auto& words = world.system<engine::Translation>();
    const auto& bindings = world.input().bindings();
    add(page.prompt.get(), words.text("PRESS A PAD BUTTON FOR"));
    add(page.status.get(), words.text("EVERY CONTROL IS BACK ON ITS DEFAULT"));
    for (const engine::InputAction* a : engine::InputActions::all()) {
        const std::string label = words.text(engine::Translation::upper(a->label));
        add(page.actionText.get(), label);
        for (auto device : {engine::InputDevice::Keyboard, engine::InputDevice::Pad})
            add(page.status.get(),
                words.format("%s KEEPS %s", {label, words.keys(bindings.describe(*a, device))}));
        add(page.status.get(),
            label + ": F11 " + words.format("(NOT %s NOW)", {words.text("FULLSCREEN")}));
        add(page.status.get(),
            words.format("%s IS %s'S, NOT %s", {"F3", label, words.text("FRAME TIMES")}));
    }
}

// Every spoken line's caption and speaker, as the sounds' files give them.
std::vector<std::pair<std::string, std::string>> captionLines() {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& f : std::filesystem::directory_iterator(BOSSBRAWL_SOURCE_CONTENT "/sounds")) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("caption"))
            lines.emplace_back(doc.value("speaker", ""), doc.value("caption", ""));
    }
    return lines;
}

// The caption strip's rows in each language, wrapped as the strip wraps
// them at the smallest and the largest caption size; a line needing more
// rows than the strip has would lose its start.
template <class Add>
void captionTexts(engine::World& world, const CaptionStrip& strip, Add add) {
    static const auto lines = captionLines();
    const auto& words = world.system<engine::Translation>();
    const engine::UIText* row = strip.ui_rows.empty() ? nullptr : strip.ui_rows.front().get();
    auto box = boxOf("captions", row);
    ASSERT_TRUE(box) << "the caption strip has no rows";
    const float designFont = box->fontSize / row->fontSize;
    for (int percent : {100, 200}) {
        box->fontSize = strip.fontSize * static_cast<float>(percent) / 100.0f * designFont;
        for (const auto& [speaker, caption] : lines) {
            const std::string& said = words.text(caption);
            std::vector<std::string> rows;
            CaptionStrip::Wrap(rows, speaker.empty() ? said : words.text(speaker) + ": " + said,
                               strip.RowLetters(percent));
            EXPECT_LE(rows.size(), strip.ui_rows.size())
                << words.language() << " at " << percent << "%: '" << said << "'";
            for (std::string& r : rows) add(*box, std::move(r));
        }
    }
}

// The house ads as the ad service makes them at run time: each ad's title
// and line in the banner's and the interstitial's template, and the
// interstitial's close button.
void houseAdTexts(engine::World& world, std::vector<Shown>& out) {
    for (const auto* settings : world.components<engine::HouseAdSettings>()) {
        auto ads = settings->ads;
        if (ads.empty()) ads.push_back({"BOSSBRAWL", "Punch. Block. Finish him.", "", ""});
        for (const std::string& id : {settings->bannerTemplate, settings->interstitialTemplate}) {
            engine::SceneObject* root = engine::instantiate(world, id, nullptr);
            ASSERT_TRUE(root) << id;
            world.step(1.0 / 60);
            const auto* view = root->getComponent<engine::HouseAdView>();
            ASSERT_TRUE(view) << id;
            const auto put = [&](const engine::UIText* t, const std::string& text) {
                if (const auto b = boxOf(id, t))
                    out.push_back(
                        {b->where, text, "", b->fontSize, b->fontSize, b->width, b->height, false});
            };
            for (const auto& ad : ads) {
                put(view->title.get(), ad.title);
                put(view->line.get(), ad.line);
            }
            // The count as it shows, in each language.
            auto& words = world.system<engine::Translation>();
            const std::string before = words.language();
            for (const auto& language : words.languages()) {
                words.setLanguage(language.code);
                if (const auto b = boxOf(id, view->closeLabel.get()))
                    for (const std::string& text :
                         {words.text("CLOSE"), words.format("CLOSE IN %d", {2})})
                        out.push_back({b->where, text, "", b->fontSize, b->fontSize, b->width,
                                       b->height, false, "", 0, language.code});
            }
            words.setLanguage(before);
        }
    }
}

// Every text of the world as it stands, shown or not.
void collect(engine::World& world, const std::string& scene, std::vector<Shown>& out) {
    std::set<const engine::UIText*> hints;
    for (const auto* h : world.components<KeyHint>()) hints.insert(h->label.get());
    for (const auto* g : world.components<engine::UIGraphic>()) {
        if (g->graphicKind() != engine::UIGraphic::Kind::Text) continue;
        const auto* t = static_cast<const engine::UIText*>(g);
        const engine::UIRect* rect = t->rect();
        if (t->text.empty() || !rect || !t->canvas()) continue;
        const auto box = rect->canvasBox();
        const float base = t->fontSize * std::abs(rect->canvasScale().y);
        // A key hint shows its format around the keys' names.
        if (hints.count(t)) continue;
        const std::string where = scene + ": " + pathOf(t->object());
        const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
        const std::string mark = "\u25B8 ";
        std::string text = t->text.starts_with(mark) ? t->text.substr(mark.size()) : t->text;
        out.push_back({where, text, "", base, base, w, h, false});
        // A tab is marked while its page shows.
        if (t->object().parent() && t->object().parent()->getComponent<SettingsTab>())
            out.push_back({where, text, mark, base, base, w, h, false});
    }
    // Texts made at run time, as each language makes them: the key hints with
    // the keys' names filled in, and the Controls page's prompt, the control
    // it asks for and what it says after a press.
    auto& words = world.system<engine::Translation>();
    const std::string before = words.language();
    auto add = [&](const std::optional<Box>& b, std::string text) {
        if (b)
            out.push_back({b->where, std::move(text), "", b->fontSize, b->fontSize, b->width,
                           b->height, false, "", 0, words.language()});
    };
    for (const auto& language : words.languages()) {
        words.setLanguage(language.code);
        // Each hint sizes its key cap to its words, as it does on a change.
        for (auto* h : world.components<KeyHint>()) {
            h->Refresh();
            add(boxOf(scene, h->label.get()), h->Words());
        }
        for (const auto* page : world.components<ControlsPage>())
            controlsTexts(world, *page, [&](const engine::UIText* t, std::string text) {
                add(boxOf(scene, t), std::move(text));
            });
        // The persistent strip is in every scene: once is enough.
        if (scene == "MAIN MENU")
            for (const auto* strip : world.components<CaptionStrip>())
                captionTexts(world, *strip,
                             [&](const Box& b, std::string text) { add(b, std::move(text)); });
    }
    words.setLanguage(before);
    for (auto* h : world.components<KeyHint>()) h->Refresh();
    // The fight's counters, at the counts they show.
    for (const auto* g : world.components<GameManager>())
        for (const auto& [ref, one, many, count] :
             {std::tuple{g->ui_hits.get(), "x%d hit", "x%d hits", 2},
              std::tuple{g->ui_hits.get(), "x%d hit", "x%d hits", 22},
              std::tuple{g->ui_score.get(), "%d pt", "%d pts", 99999},
              std::tuple{g->ui_score_win.get(), "%d pt", "%d pts", 99999}}) {
            const engine::UIRect* rect = ref ? ref->rect() : nullptr;
            if (!rect) continue;
            const auto box = rect->canvasBox();
            const float base = ref->fontSize * std::abs(rect->canvasScale().y);
            out.push_back({scene + ": " + pathOf(ref->object()), one, "", base, base,
                           box.max.x - box.min.x, box.max.y - box.min.y, false, many, count});
        }
    // A speech bubble says each of its lines in turn.
    for (const auto* s : world.components<SpeechLines>()) {
        const engine::TextRenderer* t = s->text.get();
        if (!t) continue;
        const float scale = std::abs(t->object().lossyScale().y);
        for (const std::string& line : s->lines)
            out.push_back({scene + ": " + pathOf(t->object()), line, "", t->fontSize * scale,
                           t->fontSize * scale, t->size.x * scale, t->size.y * scale, true});
    }
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        font = backend::findFont();
        if (font.empty()) GTEST_SKIP() << "no font on this system (fonts-dejavu-core)";
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        registerAllTypes();
        engine::Log::setStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::setStderrEnabled(true);
        if (TTF_WasInit()) TTF_Quit();
    }
    std::string font;
};

TEST_F(TextFit, EveryTextOfEverySceneFitsItsBoxInEveryLanguageAtBothSizes) {
    std::vector<Shown> shown;
    std::vector<std::string> scenes;
    {
        engine::World world;
        std::vector<std::string> errors;
        ASSERT_TRUE(
            world.system<engine::SceneLoader>().openProject(BOSSBRAWL_SOURCE_CONTENT, errors));
        scenes = world.system<engine::SceneLoader>().project().buildList;
    }
    for (const std::string& scene : scenes) {
        engine::World world;
        std::vector<std::string> errors;
        auto& loader = world.system<engine::SceneLoader>();
        ASSERT_TRUE(loader.openProject(BOSSBRAWL_SOURCE_CONTENT, errors));
        ASSERT_TRUE(loader.loadScene(scene)) << scene;
        world.step(1.0 / 60);
        restPoppingPieces(world);
        collect(world, scene, shown);
        if (scene == "MAIN MENU") houseAdTexts(world, shown);
        if (scene == "MAIN MENU") {
            // The settings panel, every page made.
            ASSERT_TRUE(SettingsPanel::Open(world));
            world.step(1.0 / 60);
            collect(world, "SETTINGS", shown);
        }
    }
    ASSERT_GT(shown.size(), 100u);
    for (const std::string part :
         {"captions: ", "templates/house_ad_banner", "templates/house_ad_inter"})
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const Shown& s) { return s.where.starts_with(part); }))
            << "no text of " << part << " was measured";

    engine::World world;
    auto& words = world.system<engine::Translation>();
    words.load(BOSSBRAWL_BUILD_DIR "/locale");
    std::vector<std::string> codes;
    for (const auto& language : words.languages()) codes.push_back(language.code);
    ASSERT_EQ(codes, shippedLanguages()) << "a language the build does not offer is not checked";
    Fonts fonts(font);
    std::set<std::string> reported;
    for (const auto& language : words.languages()) {
        ASSERT_TRUE(words.setLanguage(language.code));
        for (const auto& [w, h] : kWindows) {
            const float scale = std::min(w / 1920.0f, h / 1080.0f);
            for (const Shown& s : shown) {
                if (!s.language.empty() && s.language != language.code) continue;
                const std::string text =
                    !s.language.empty()
                        ? s.text
                        : s.prefix + (s.plural.empty() ? words.text(s.text)
                                                       : words.plural(s.text, s.plural, s.count));
                const std::string at = language.code + " " + std::to_string(w) + "x" +
                                       std::to_string(h) + " " + s.where + ": '" + text + "'";
                if (s.world) {
                    const int size = static_cast<int>(std::lround(s.fontSize * scale));
                    const int height = wrappedHeight(
                        fonts, text, size, static_cast<int>(std::lround(s.width * scale)));
                    if (height > s.height * scale + 1 && reported.insert(at).second)
                        ADD_FAILURE() << at << " takes " << height << " px of a "
                                      << s.height * scale << " px bubble";
                    // A word wider than the bubble would be broken inside.
                    std::istringstream words(text);
                    for (std::string word; words >> word;)
                        if (fonts.width(word, size) > s.width * scale + 1 &&
                            reported.insert(at).second)
                            ADD_FAILURE() << at << ": '" << word << "' is wider than the bubble";
                    continue;
                }
                const int width = drawnWidth(fonts, text, s.fontSize, s.base, scale, s.width);
                // One pixel for rounding: the letters' advance, not their ink.
                if (width > s.width * scale + 1 && reported.insert(at).second)
                    ADD_FAILURE() << at << " is " << width << " px wide in a " << s.width * scale
                                  << " px box";
            }
        }
    }
}

// The code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

TEST_F(TextFit, TheFontHoldsEveryLetterOfEveryLanguage) {
    engine::World world;
    auto& words = world.system<engine::Translation>();
    words.load(BOSSBRAWL_BUILD_DIR "/locale");
    Fonts fonts(font);
    TTF_Font* f = fonts.at(24);
    ASSERT_TRUE(f) << font;
    for (const auto& language : words.languages()) {
        const engine::Catalogue* c = words.catalogue(language.code);
        if (!c) continue;
        std::set<char32_t> missing;
        for (const std::string& key : c->keys())
            for (std::uint64_t n : {1, 2, 5})
                if (const std::string* t = c->findPlural(key, key, n))
                    for (char32_t cp : codePoints(*t))
                        if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) missing.insert(cp);
        EXPECT_TRUE(missing.empty())
            << language.code << ": " << missing.size() << " letters are not in " << font
            << ", the first U+" << std::hex << static_cast<unsigned>(*missing.begin());
    }
}

}  // namespace
