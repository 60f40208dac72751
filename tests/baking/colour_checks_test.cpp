// The colour checks of the pan and decoration scenes: which entry each one shows for the flags set
// (each reader has its own precedence), the pan drops' tint, the cream layers' mask interaction and
// the ice-cream pictures hidden by colour; and the finished cake's own colours (the coat in the cake's colour,
// the drips in every chosen colour).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baking/decoration/CakeColourTint.h"
#include "baking/decoration/IceCreamScript.h"
#include "baking/decoration/checkColor.h"
#include "baking/decoration/decorationScript.h"
#include "baking_world.h"
#include "platform/render/sprite.h"
#include "shell/Brown.h"
#include "shell/ColorCheck.h"

namespace bakery::testing {
namespace {

// Six inactive objects "<prefix>0" ... "<prefix>5" and a list field referring to them.
std::string entries(const std::string& prefix, std::string& list) {
    std::string objects;
    // The caller's string is overwritten, not appended to. Objects and list grow in the same loop,
    // so entry k of the field refers to the object numbered k.
    list = "[";
    for (int i = 0; i < 6; ++i) {
        std::string n = prefix + std::to_string(i);
        // Every object ends with a comma, so the caller must put at least one more object after
        // the returned text to keep the JSON valid.
        objects += R"({"id": ")" + n + R"(", "name": ")" + n + R"(", "active": false, "components": [{"type": "Sprite"}]},)";
        list += std::string(i ? ", " : "") + R"({"ref": ")" + n + R"("})";
    }
    list += "]";
    return objects;
}

// A scene with all four readers, each with its own six entries.
std::string readers_scene() {
    std::string cc, oc, dc;
    // Built in a statement of its own because the calls fill cc, oc and dc, which the text below
    // reads. In a single expression, the order of filling and reading would not be fixed.
    std::string objects = entries("cc", cc) + entries("oc", oc) + entries("dc", dc);
    // Three readers refer to objects they make active, while panColorCheck is given picture names.
    // That is why the pan starts with the image "start" and is judged by its sprite.
    return objects + R"(
        {"name": "Pan colour", "components": [{"type": "checkColor", "colors": )" + cc + R"(}]},
        {"name": "Pan", "components": [{"type": "Sprite", "image": "start"},
            {"type": "panColorCheck", "panColor": ["pan0", "pan1", "pan2", "pan3", "pan4", "pan5"]}]},
        {"name": "Pan objects", "components": [{"type": "onColor", "colorPan": )" + oc + R"(}]},
        {"name": "Decoration", "components": [{"type": "decorationScript", "Colors": )" + dc + R"(}]})";
}

// Cases name only the flags they raise; the rest default to false. brown_choice is the flag in
// class Brown, separate from ColorCheck's although both are called browncake.
struct Flags {
    bool pink = false, green = false, brown = false, purple = false, red = false, yellow = false, brown_choice = false;
};

// Holds the entry expected from each reader. The value -1 equals no index from 0 to 5, so
// expect_only then requires all six entries to be hidden.
struct ReaderCase {
    const char* label;
    Flags flags;
    int pan;         // checkColor and panColorCheck; -1: none
    int on_colour;   // onColor
    int decoration;  // decorationScript
};
// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// its raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.label; }

// Writes all seven flags, the false ones too: they are statics, so a value left from an earlier
// case would otherwise join this one.
void set_flags(const Flags& f) {
    ColorCheck::PinkCake = f.pink;
    ColorCheck::Greencake = f.green;
    ColorCheck::browncake = f.brown;
    ColorCheck::PurpleCake = f.purple;
    ColorCheck::Redcake = f.red;
    ColorCheck::yellowCake = f.yellow;
    Brown::browncake = f.brown_choice;
}

class ColourReaderTest : public ::testing::TestWithParam<ReaderCase>, public BakingWorld {
protected:
    // Relies on find passing over inactive objects. With prefix "cc" and entry 2, cc2 must be
    // found and the other five must not.
    void expect_only(const std::string& prefix, int entry) {
        for (int i = 0; i < 6; ++i) {
            std::string n = prefix + std::to_string(i);
            EXPECT_EQ(w.find(n) != nullptr, i == entry) << n;
        }
    }
};

TEST_P(ColourReaderTest, EachReaderTakesTheFirstSetFlagInItsOwnOrder) {
    const ReaderCase& c = GetParam();
    // The flags must be set before the scene loads: three of the readers have made their choice by
    // the end of its first frame. The onColor one waits for the PanColorCheck message sent below.
    set_flags(c.flags);
    scene(readers_scene());
    w.world().send_message(w.get("Pan objects"), "PanColorCheck");
    expect_only("cc", c.pan);
    expect_only("oc", c.on_colour);
    expect_only("dc", c.decoration);
    // With no entry expected the image stays as the scene gave it; with entry 2 it becomes "pan2".
    EXPECT_EQ(w.get("Pan").get_component<Sprite>()->image, c.pan < 0 ? "start" : "pan" + std::to_string(c.pan));
    EXPECT_TRUE(w.log().contains("Checked Orsk"));
}

// The single-flag cases fix the numbering: onColor has pink at 2 and brown at 0, the reverse of
// the others. The pairs then show precedence. For pink and brown, the values 0, 2, 2 mean that the
// pan readers and onColor took pink, but decorationScript took brown. The flag in class Brown
// moves decorationScript alone, and there yellow goes before it.
INSTANTIATE_TEST_SUITE_P(
    Precedence, ColourReaderTest,
    ::testing::Values(ReaderCase{"none", {}, -1, -1, -1},
                      ReaderCase{"pink", {.pink = true}, 0, 2, 0},
                      ReaderCase{"green", {.green = true}, 1, 1, 1},
                      ReaderCase{"brown", {.brown = true}, 2, 0, 2},
                      ReaderCase{"purple", {.purple = true}, 3, 3, 3},
                      ReaderCase{"red", {.red = true}, 4, 4, 4},
                      ReaderCase{"yellow", {.yellow = true}, 5, 5, 5},
                      ReaderCase{"pink_and_brown", {.pink = true, .brown = true}, 0, 2, 2},
                      ReaderCase{"green_and_yellow", {.green = true, .yellow = true}, 1, 1, 5},
                      ReaderCase{"purple_and_red", {.purple = true, .red = true}, 3, 3, 4},
                      ReaderCase{"brown_choice_only", {.brown_choice = true}, -1, -1, 2},
                      ReaderCase{"yellow_over_brown_choice", {.yellow = true, .brown_choice = true}, 5, 5, 5}),
    [](const auto& info) { return std::string(info.param.label); });

// The pan drops: entry k shows, and the four children of entry 4 take the chosen colour's tint.
struct DropCase {
    const char* label;
    // The address of a static flag, so that the test can raise it at a chosen moment, after the
    // scene has loaded.
    bool* flag;
    int entry;
    // Channels on the 0 to 255 scale; the test divides them by 255 to compare with a sprite's
    // colour.
    int r, g, b;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.label; }

class PanDropTest : public ::testing::TestWithParam<DropCase>, public BakingWorld {};

// The tint goes to the drops under entry 4 whichever entry is shown. Pink shows entry 0, yet it is
// entry 4's four drops that must turn 255, 146, 255.
TEST_P(PanDropTest, TheChosenEntryShowsAndTheDropsOfEntryFourAreTinted) {
    const DropCase& c = GetParam();
    std::string colors = "[", objects;
    for (int i = 0; i < 6; ++i) {
        std::string n = "colour" + std::to_string(i);
        std::string children;
        for (int d = 0; d < 4; ++d)
            children += std::string(d ? ", " : "") + R"({"name": ")" + n + "-drop" + std::to_string(d) +
                        R"(", "components": [{"type": "Sprite"}]})";
        objects += R"({"id": ")" + n + R"(", "name": ")" + n + R"(", "active": false, "children": [)" + children + "]},";
        colors += std::string(i ? ", " : "") + R"({"ref": ")" + n + R"("})";
    }
    // The colour list is still open at this point: the closing text ends the list, the component,
    // the component list and the object, in that order.
    scene(objects + R"({"name": "Pan colour", "components": [{"type": "checkColor", "colors": )" + colors + "]}]}");
    // The instance is dereferenced from here on, so the test stops if loading did not make this
    // scene's checkColor the current one.
    ASSERT_EQ(checkColor::instance.get(), w.get("Pan colour").get_component<checkColor>());
    *c.flag = true;  // chosen after the pan's setup: only the pour shows it
    checkColor::instance->ColorDropCheck();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.find("colour" + std::to_string(i)) != nullptr, i == c.entry) << i;
    // Bytes become fractions of one: pink's green channel, 146, is 146 / 255, about 0.573. Alpha
    // is expected to be 1.
    const Color tint{static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                     static_cast<float>(c.b) / 255.0f, 1.0f};
    const auto& entry = checkColor::instance->colors;  // inactive ones are not found by name
    for (std::size_t d = 0; d < 4; ++d) {
        EXPECT_EQ(entry[4]->child(d)->get_component<Sprite>()->color, tint) << d;
        EXPECT_EQ(entry[0]->child(d)->get_component<Sprite>()->color, Color(1, 1, 1, 1)) << "only entry 4's drops";
    }
    // Only the pink case has entry 0, so the line naming that entry's first drop must be logged
    // there and be absent in the other five.
    EXPECT_EQ(w.log().contains("colour0-drop0Check  Color Name "), c.entry == 0);
}

INSTANTIATE_TEST_SUITE_P(Tints, PanDropTest,
                         ::testing::Values(DropCase{"pink", &ColorCheck::PinkCake, 0, 255, 146, 255},
                                           DropCase{"green", &ColorCheck::Greencake, 1, 117, 255, 110},
                                           DropCase{"brown", &ColorCheck::browncake, 2, 203, 156, 102},
                                           DropCase{"purple", &ColorCheck::PurpleCake, 3, 201, 116, 255},
                                           DropCase{"red", &ColorCheck::Redcake, 4, 255, 114, 114},
                                           DropCase{"yellow", &ColorCheck::yellowCake, 5, 238, 230, 144}),
                         [](const auto& info) { return std::string(info.param.label); });

class ColourCheckTest : public ::testing::Test, public BakingWorld {};

// The list has a single entry, so a pour that went on to tint entry 4's drops would reach past its
// end. The missing exception in the log shows that it does not.
TEST_F(ColourCheckTest, WithNoColourThePourChangesNothing) {
    scene(R"({"id": "c", "name": "colour", "active": false},
             {"name": "Pan colour", "components": [{"type": "checkColor", "colors": [{"ref": "c"}]}]})");
    checkColor::instance->ColorDropCheck();
    EXPECT_EQ(w.find("colour"), nullptr);
    EXPECT_FALSE(w.log().contains(LogLevel::exception, "checkColor"));
}

// The inside layer is masked in the scene text, so finding it unmasked after loading must be the
// work of the setup. The outside layer is bound later, by the message.
TEST_F(ColourCheckTest, CreamLayersAreDrawnWholeAtSetupAndOutsideTheMasksWhenBound) {
    scene(R"({"id": "in", "name": "inside layer", "components": [{"type": "Sprite", "mask_interaction": "visible_inside_mask"}]},
             {"id": "out", "name": "outside layer", "components": [{"type": "Sprite"}]},
             {"name": "Decoration", "components": [{"type": "decorationScript",
                 "VisibleInside": [{"ref": "in"}], "VisibleOutside": [{"ref": "out"}]}]})");
    EXPECT_TRUE(w.log().contains("Visible Inside"));
    EXPECT_EQ(w.get("inside layer").get_component<Sprite>()->mask_interaction, MaskInteraction::none);
    EXPECT_EQ(w.get("outside layer").get_component<Sprite>()->mask_interaction, MaskInteraction::none);
    EXPECT_EQ(decorationScript::instance.get(), w.get("Decoration").get_component<decorationScript>());
    w.world().send_message(w.get("Decoration"), "VisibleOutSideFunction");
    EXPECT_TRUE(w.log().contains("Visible Outside"));
    EXPECT_EQ(w.get("outside layer").get_component<Sprite>()->mask_interaction, MaskInteraction::visible_outside_mask);
}

TEST_F(ColourCheckTest, ThePanObjectsSkipReferencesThatAreNotSet) {
    // Red is entry 4 for onColor, but the list below holds one null and Bare has no list, so this
    // covers a list that is too short as well as references left unset.
    ColorCheck::Redcake = true;
    scene(R"({"id": "pan", "name": "pan"},
             {"name": "Pan objects", "components": [{"type": "onColor", "pan": {"ref": "pan"}, "colorPan": [null]}]},
             {"name": "Bare", "components": [{"type": "onColor"}]})");
    w.world().send_message(w.get("Pan objects"), "PanColorCheck");
    w.world().send_message(w.get("Bare"), "PanColorCheck");
    w.world().send_message(w.get("Bare"), "panOut");
    // The pan is still shown after its own object's PanColorCheck and after Bare's panOut; it
    // takes panOut on the object that refers to it to hide it.
    EXPECT_NE(w.find("pan"), nullptr);
    w.world().send_message(w.get("Pan objects"), "panOut");
    EXPECT_EQ(w.find("pan"), nullptr);
    EXPECT_FALSE(w.log().contains(LogLevel::exception, "onColor"));
}

// Each ice-cream operation hides its own colour's list only.
const char* const kIceCreamColours[] = {"Brown", "Green", "Pink", "Purple", "Red", "Yellow"};

class IceCreamTest : public ::testing::TestWithParam<const char*>, public BakingWorld {};

TEST_P(IceCreamTest, EachOperationHidesOnlyItsOwnColour) {
    std::string objects, fields;
    for (const char* colour : kIceCreamColours) {
        std::string c = colour;
        // Two objects to a colour, such as Pink1 and Pink2, so that an operation stopping after
        // the first one would be noticed.
        objects += R"({"id": ")" + c + R"(1", "name": ")" + c + R"(1"}, {"id": ")" + c + R"(2", "name": ")" + c + R"(2"},)";
        // Starts with a comma because the fields follow the component's type entry. The names come
        // out as ImageOffPink and so on, and the message sent below adds "Func" to the same name.
        fields += R"(, "ImageOff)" + c + R"(": [{"ref": ")" + c + R"(1"}, {"ref": ")" + c + R"(2"}])";
    }
    scene(objects + R"({"name": "Ice cream", "components": [{"type": "IceCreamScript")" + fields + "}]}");
    w.world().send_message(w.get("Ice cream"), std::string("ImageOff") + GetParam() + "Func");
    for (const char* colour : kIceCreamColours) {
        // One side is made a std::string so that the text is compared; two plain char pointers
        // would compare addresses.
        bool hidden = std::string(colour) == GetParam();
        // Comparing two truths checks both directions at once: the chosen colour must be gone and
        // the other five must still be found.
        EXPECT_EQ(w.find(std::string(colour) + "1") == nullptr, hidden) << colour;
        EXPECT_EQ(w.find(std::string(colour) + "2") == nullptr, hidden) << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, IceCreamTest, ::testing::ValuesIn(kIceCreamColours));

// The finished cake's colours: the coat takes the colour the decoration's check shows on the sponge, the drips
// (and a group's children together) every chosen colour in turn; with none chosen the coat keeps its own and
// the drips take the plain colour.
struct TintCase {
    const char* label;
    Flags flags;
    const char* coat;                 // "" : its own (white)
    std::vector<std::string> drips;   // the four drips, then the two sprites of the group
};
// Keeps failure messages to the case's label, as for the other parameter types above.
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.label; }

class CakeColourTintTest : public ::testing::TestWithParam<TintCase>, public BakingWorld {};

// Expects "#RRGGBB". Channel i starts at character 1 + 2 * i, just past the hash: in "#CB9C66",
// channel 1 reads "9C", which is 156, and yields 156 / 255. Alpha is fixed at 1.
Color hex(const std::string& h) {
    auto channel = [&](int i) { return static_cast<float>(std::stoi(h.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    return {channel(0), channel(1), channel(2), 1.0f};
}

TEST_P(CakeColourTintTest, TheCoatShowsTheCakesColourAndTheDripsEveryChosenOne) {
    const TintCase& c = GetParam();
    // Set before loading because no message follows: CakeColourTint must have coloured the sprites
    // by the end of the scene's first frame.
    set_flags(c.flags);
    // The group is one entry of `mixed`, so its two children share a turn. The `plain` colour is
    // repeated in the "none" case, and the two must be changed together.
    scene(R"(
        {"name": "Coat", "id": "coat", "components": [{"type": "Sprite"}]},
        {"name": "Drip0", "id": "d0", "components": [{"type": "Sprite"}]},
        {"name": "Drip1", "id": "d1", "components": [{"type": "Sprite"}]},
        {"name": "Drip2", "id": "d2", "components": [{"type": "Sprite"}]},
        {"name": "Group", "id": "group", "children": [{"name": "A", "components": [{"type": "Sprite"}]},
                                                      {"name": "B", "components": [{"type": "Sprite"}]}]},
        {"name": "Layers", "components": [{"type": "CakeColourTint", "tinted": [{"ref": "coat"}], "plain": "#F2C48D",
            "mixed": [{"ref": "d0"}, {"ref": "d1"}, {"ref": "d2"}, {"ref": "group"}]}]})");
    const Color own{1, 1, 1, 1};
    // The first character is tested so that a case without a coat colour expects white instead of
    // giving hex a text with no digits.
    EXPECT_EQ(w.get("Coat").get_component<Sprite>()->color, *c.coat ? hex(c.coat) : own);
    const char* sprites[] = {"Drip0", "Drip1", "Drip2", "A", "B"};
    // Index i pairs a sprite with its expected colour: 0 to 2 are the single drips, 3 and 4 the
    // children of the group.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.get(sprites[i]).get_component<Sprite>()->color, hex(c.drips[i])) << sprites[i];
}

// With n chosen colours, entry i of `mixed` takes colour i mod n. Pink and brown give n = 2: d0 is
// pink, d1 brown, d2 pink, and the group, entry 3, is brown, so A and B both expect #CB9C66. The
// colours are the pan drops' tints in hex: #75FF6E is 117, 255, 110.
INSTANTIATE_TEST_SUITE_P(
    Tints, CakeColourTintTest,
    ::testing::Values(
        TintCase{"none", {}, "", {"#F2C48D", "#F2C48D", "#F2C48D", "#F2C48D", "#F2C48D"}},
        TintCase{"pink", {.pink = true}, "#FF92FF", {"#FF92FF", "#FF92FF", "#FF92FF", "#FF92FF", "#FF92FF"}},
        TintCase{"chocolate", {.brown = true, .brown_choice = true}, "#CB9C66",
                 {"#CB9C66", "#CB9C66", "#CB9C66", "#CB9C66", "#CB9C66"}},
        TintCase{"brown_choice_only", {.brown_choice = true}, "#CB9C66",
                 {"#CB9C66", "#CB9C66", "#CB9C66", "#CB9C66", "#CB9C66"}},
        // Two colours: the coat by the decoration's order (brown before pink), the drips in the pan's order.
        TintCase{"pink_and_brown", {.pink = true, .brown = true}, "#CB9C66",
                 {"#FF92FF", "#CB9C66", "#FF92FF", "#CB9C66", "#CB9C66"}},
        // A pink cake after a chocolate one: the separate brown choice stays set, but only stands in for none.
        TintCase{"green_yellow_after_chocolate", {.green = true, .yellow = true, .brown_choice = true}, "#EEE690",
                 {"#75FF6E", "#EEE690", "#75FF6E", "#EEE690", "#EEE690"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace bakery::testing
