// Worlds that play at once from one content folder read each file once and
// share what they read; other folders and failed loads stay apart.
#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/shared_assets.h"

namespace {

struct Note {
    std::string text;
};
int reads = 0;

bool readNote(const std::filesystem::path& path, Note& note, std::string& error) {
    ++reads;
    std::ifstream in(path);
    if (!std::getline(in, note.text)) {
        error = path.string() + ": no note";
        return false;
    }
    return true;
}

class SharedAssetsTest : public TempFolderTest {
protected:
    void SetUp() override {
        engine::AssetStore::registerFileLoader<Note>("note", &readNote);
        reads = 0;
    }
    // A world's store on `root`, taking from `shared`.
    std::unique_ptr<engine::AssetStore> store(const std::string& root) {
        auto s = std::make_unique<engine::AssetStore>();
        s->shareWith(shared);
        s->setRoot(dir / root);
        return s;
    }
    std::shared_ptr<engine::SharedAssets> shared = std::make_shared<engine::SharedAssets>();
};

TEST_F(SharedAssetsTest, EachFileIsReadOnceForEveryWorldOfItsFolder) {
    write("a/n.txt", "from a\n");
    write("b/n.txt", "from b\n");
    std::string error;
    auto first = store("a"), second = store("a"), other = store("b");
    const auto one = first->load<Note>("n.txt", error);
    const auto two = second->load<Note>("n.txt", error);
    ASSERT_TRUE(one && two) << error;
    EXPECT_EQ(one.get(), two.get()) << "the second world read the file again";
    EXPECT_EQ(reads, 1);
    // What a world holds is its own business: one that loaded the asset and
    // let it go holds nothing, while the other worlds still hold theirs
    // (a backend would prepare every shared asset for every world).
    auto idle = store("a");
    idle->load<Note>("n.txt", error);
    int held = 0;
    idle->forEachHeld<Note>([&](const std::string&, const Note&) { ++held; });
    EXPECT_EQ(held, 0);
    first->forEachHeld<Note>([&](const std::string&, const Note&) { ++held; });
    EXPECT_EQ(held, 1);
    // Same id, other folder: a world of other content must not see a's.
    EXPECT_EQ(other->load<Note>("n.txt", error)->text, "from b");
    EXPECT_EQ(reads, 2);
}

TEST_F(SharedAssetsTest, AFailedLoadIsNotKept) {
    std::string error;
    EXPECT_FALSE(store("a")->load<Note>("late.txt", error));
    EXPECT_NE(error.find("late.txt"), std::string::npos) << error;
    write("a/late.txt", "here now\n");
    error.clear();
    const auto later = store("a")->load<Note>("late.txt", error);
    ASSERT_TRUE(later) << "the failure was shared: " << error;
    EXPECT_EQ(later->text, "here now");
}

}  // namespace
