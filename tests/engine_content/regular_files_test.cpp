/*
 * Checks that the content reader and the sprite loader refuse paths that are not ordinary files,
 * and that the error tells what was found instead. The tests make FIFOs, a folder and an oversized
 * file in the fixture's temporary folder and read them through readContentFile() or an AssetStore
 * rooted there. Nothing writes to the FIFOs, so a loader that opened one for plain reading would
 * hang rather than fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

#include <string>
#include <vector>

#include "engine/content/json_file.h"
#include "engine/core/asset.h"
#include "engine/core/describe.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"

namespace {

namespace fs = std::filesystem;

class RegularFiles : public TempFolderTest {
protected:
    // Makes a FIFO below the temporary folder, parent folders included, and returns its full path.
    // A failure is reported with EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    fs::path fifo(const std::string& name) {
        fs::path p = dir / name;
        fs::create_directories(p.parent_path());
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
};

// A FIFO or a device once blocked the load for ever, and a scene that was a
// FIFO said "file not found"; each is now refused unread, by kind.
TEST_F(RegularFiles, ContentThatIsNoRegularFileIsRefusedByKind) {
    struct Case {
        const char* what;
        fs::path file;
        std::string message;
    };
    fs::create_directories(dir / "scenes/FOLDER.json");
    // Each file is reported as scenes/X.json whatever its real path, which shows that messages use
    // the name passed in. The oversized file is one byte over the limit, the smallest size that
    // must be refused.
    const Case cases[] = {
        {"a FIFO", fifo("scenes/PIPE.json"), "scenes/X.json: is not a regular file (a FIFO)"},
        {"a folder", dir / "scenes/FOLDER.json", "scenes/X.json: is not a regular file (a folder)"},
        {"a device", "/dev/zero", "scenes/X.json: is not a regular file (a device)"},
        {"missing", dir / "scenes/NONE.json", "scenes/X.json: file not found"},
        {"too large", write("scenes/BIG.json", std::string(engine::kMaxContentFileSize + 1, ' ')),
         "scenes/X.json: is larger than 16 MiB (the limit)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(engine::readContentFile(c.file, "scenes/X.json", errors)) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // A search backwards from position 0 can match only at the start, so this is a prefix
        // check and more text may follow.
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << c.what << ": " << errors[0];
    }
}

TEST_F(RegularFiles, ASpriteOrSidecarThatIsAFifoIsASpriteError) {
    engine::TypeRegistry registry;
    engine::registerRenderTypes(registry);
    fifo("art/pipe.svg");
    write("art/ok.svg", R"(<svg width="10" height="10"/>)");
    // The sprite beside it is a proper file, so the second error can come only from the sidecar.
    fifo("art/ok.svg.json");
    engine::AssetStore store;
    store.setRoot(dir);
    std::string error;
    EXPECT_FALSE(store.load<engine::Sprite>("art/pipe.svg", error));
    EXPECT_EQ(error, "sprite 'art/pipe.svg': is not a regular file (a FIFO)");
    error.clear();
    EXPECT_FALSE(store.load<engine::Sprite>("art/ok.svg", error));
    EXPECT_NE(error.find("ok.svg.json': is not a regular file (a FIFO)"), std::string::npos)
        << error;
}

}  // namespace
