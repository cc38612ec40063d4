// The lighting editor's rules without its controls: what each edit writes into the current
// mode's settings, when an edit waits for a chosen mode's settings, and where a colour goes in
// a mode with per-key colours. The keyboard logic's side is played by peers.

#include "records/CoordButtonInfo.h"
#include "records/KeyboardRecords.h"
#include "state/SharedKeys.h"
#include "support/Settle.h"
#include "ui/panel/LightingEditor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace kb {
namespace {

using Bytes = std::array<std::uint8_t, 9>;

constexpr std::uint16_t kWithAutoColour = 0x07EE;
constexpr std::uint16_t kWithoutAutoColour = 0x07EC;
constexpr std::uint16_t kPerKeyColours = ModePerKeyColours | ModeForeColour;
constexpr int kLeftRadio = LightingEditor::kDirectionRadioIds[0];
constexpr int kBottomRadio = LightingEditor::kDirectionRadioIds[3];

_mode_attr_t mode(std::uint16_t flags) {
  _mode_attr_t m{};
  m.flags = flags;
  m.setName("Mode");
  return m;
}

_reg_mode_t settingsOf(const Bytes& bytes) {
  _reg_mode_t r{};
  std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

Bytes bytesOf(const _reg_mode_t& r) {
  Bytes bytes{};
  std::memcpy(bytes.data(), &r, sizeof r);
  return bytes;
}

CoordButtonInfo keyAt(std::int32_t position) {
  CoordButtonInfo key;
  key.position = position;
  return key;
}

class LightingEditorTest : public testing::Test {
 protected:
  ~LightingEditorTest() override { test::settle(); }

  // The keyboard logic's list of modes, with the current one.
  void setModes(std::vector<_mode_attr_t> modes, unsigned current) {
    logic.modeAttr.assign(modes.data(), static_cast<int>(modes.size()), false);
    logic.modeAttr.setIndex(current);
    logic.modeAttr.publishPeers(0, false);
    test::settle();
  }
  // The keyboard logic's answer with the current mode's settings, shown as the panel's hook
  // shows it.
  void answer(const Bytes& bytes) {
    logic.selectingKeys.writeValue(settingsOf(bytes), 0, false, true);
    test::settle();
    editor.showSettings(0, keys.selectingKeys.data(), 1, 1, 0, 0, 0);
    test::settle();
  }
  // The settings as the keyboard logic holds them.
  Bytes sent() {
    test::settle();
    return bytesOf(logic.selectingKeys.selected());
  }

  SharedKeys logic{true};
  KeyColoursValue logicKeyColours;
  SharedKeys keys{false};
  KeyColoursValue keyColours;
  CustomIndexValue customIndex;
  LightingEditor editor{keys, keyColours, customIndex};
};

TEST_F(LightingEditorTest, EachEditWritesItsPartOfTheCurrentModesSettings) {
  // Byte 2: speed 5, direction 0, bit 6 kept as received.
  const Bytes start = {10, 20, 0x45, 1, 2, 3, 4, 5, 6};
  struct Case {
    const char* what;
    std::uint16_t flags;
    std::uint8_t startControl;
    std::function<void(LightingEditor&)> edit;
    Bytes expected;
  };
  using Slider = LightingEditor::Slider;
  // A radio of the editor's is taken; any other is left to the panel.
  auto slider = [](Slider which, int position) {
    return [=](LightingEditor& e) { e.moveSlider(which, position); };
  };
  auto direction = [](int radioId, bool taken = true) {
    return [=](LightingEditor& e) { EXPECT_EQ(e.chooseDirection(radioId), taken); };
  };
  auto foreground = [](std::uint32_t colour) {
    return [=](LightingEditor& e) { e.chooseForegroundColour(colour); };
  };
  auto background = [](std::uint32_t colour) {
    return [=](LightingEditor& e) { e.chooseBackgroundColour(colour); };
  };
  const Case cases[] = {
      {"foreground brightness",
       kWithAutoColour,
       0x45,
       slider(Slider::ForeBrightness, 11),
       {11, 20, 0x45, 1, 2, 3, 4, 5, 6}},
      {"background brightness",
       kWithAutoColour,
       0x45,
       slider(Slider::BackBrightness, 19),
       {10, 19, 0x45, 1, 2, 3, 4, 5, 6}},
      {"speed", kWithAutoColour, 0x45, slider(Slider::Speed, 15), {10, 20, 0x4F, 1, 2, 3, 4, 5, 6}},
      {"speed beyond four bits keeps direction and flags",
       kWithAutoColour,
       0xE5,
       slider(Slider::Speed, 20),
       {10, 20, 0xE4, 1, 2, 3, 4, 5, 6}},
      {"direction left",
       kWithAutoColour,
       0x45,
       direction(kLeftRadio),
       {10, 20, 0x55, 1, 2, 3, 4, 5, 6}},
      {"direction bottom",
       kWithAutoColour,
       0x45,
       direction(kBottomRadio),
       {10, 20, 0x75, 1, 2, 3, 4, 5, 6}},
      {"a radio that is no direction", kWithAutoColour, 0x45, direction(65537, false), start},
      {"foreground red clears the automatic colour",
       kWithAutoColour,
       0xC5,
       foreground(0xFF0000FF),
       {10, 20, 0x45, 255, 0, 0, 4, 5, 6}},
      {"automatic colour keeps the colour bytes",
       kWithAutoColour,
       0x45,
       foreground(0),
       {10, 20, 0xC5, 1, 2, 3, 4, 5, 6}},
      {"automatic colour where the mode has none changes nothing", kWithoutAutoColour, 0x45,
       foreground(0), start},
      {"white where the mode has no automatic colour",
       kWithoutAutoColour,
       0x45,
       foreground(0xFFFFFFFF),
       {10, 20, 0x45, 255, 255, 255, 4, 5, 6}},
      {"background green",
       kWithAutoColour,
       0x45,
       background(0xFF00FF00),
       {10, 20, 0x45, 1, 2, 3, 0, 255, 0}},
      {"background automatic stores black",
       kWithAutoColour,
       0x45,
       background(0),
       {10, 20, 0x45, 1, 2, 3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setModes({mode(c.flags)}, 0);
    Bytes initial = start;
    initial[2] = c.startControl;
    answer(initial);
    c.edit(editor);
    EXPECT_EQ(sent(), c.expected);
  }
}

// The panel still holds the previous mode's settings until the keyboard logic answers a choice
// of a mode or a profile: an edit made meanwhile waits for the answer and applies to it.
TEST_F(LightingEditorTest, AnEditAfterAChoiceWaitsForTheChosenModesSettings) {
  struct Case {
    const char* what;
    std::function<void(LightingEditor&)> choose;
    std::function<void(LightingEditor&)> afterEdit;
    int answers;
    int appliedWith;  // the answer the edit applies to; 0 at once, -1 never
  };
  const auto none = [](LightingEditor&) {};
  const Case cases[] = {
      {"no choice", none, none, 1, 0},
      {"another mode", [](LightingEditor& e) { e.chooseMode(1); }, none, 2, 1},
      {"the current mode again", [](LightingEditor& e) { e.chooseMode(0); }, none, 1, 0},
      {"no mode", [](LightingEditor& e) { e.chooseMode(-1); }, none, 1, 0},
      {"another profile, then another mode",
       [](LightingEditor& e) {
         e.awaitProfileSettings();
         e.chooseMode(1);
       },
       none, 3, 2},
      {"the keyboard went away meanwhile", [](LightingEditor& e) { e.chooseMode(1); },
       [](LightingEditor& e) { e.dropHeldEdits(); }, 1, -1},
  };
  const auto settingsNumber = [](int n) {
    return Bytes{static_cast<std::uint8_t>(10 * n), 20, 0x45, 1, 2, 3, 4, 5, 6};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setModes({mode(kWithAutoColour), mode(kWithAutoColour)}, 0);
    answer(settingsNumber(0));
    editor.dropHeldEdits();
    c.choose(editor);
    editor.moveSlider(LightingEditor::Slider::ForeBrightness, 99);
    c.afterEdit(editor);
    EXPECT_EQ(sent()[0], c.appliedWith == 0 ? 99 : 0);
    for (int n = 1; n <= c.answers; ++n) {
      answer(settingsNumber(n));
      EXPECT_EQ(sent()[0], n == c.appliedWith ? 99 : 10 * n) << "answer " << n;
    }
  }
}

TEST_F(LightingEditorTest, InAModeWithPerKeyColoursAColourGoesToThePickedKeysOnly) {
  const Bytes start = {10, 20, 0x45, 1, 2, 3, 4, 5, 6};
  setModes({mode(kPerKeyColours)}, 0);
  answer(start);
  editor.chooseForegroundColour(0xFF0000FF);  // no key picked: nothing to colour
  test::settle();
  ASSERT_NE(logic.ledSelection.container(), nullptr);
  EXPECT_TRUE(logic.ledSelection.container()->empty());

  editor.selectKeys({keyAt(5), keyAt(20)});
  editor.chooseForegroundColour(0xFF0000FF);
  test::settle();
  ASSERT_EQ(logic.ledSelection.container()->size(), 2u);
  for (const CoordButtonInfo& key : *logic.ledSelection.container())
    EXPECT_EQ(key.foreground, 0xFF0000FFu) << key.position;
  EXPECT_EQ(sent(), start);
}

// The picked keys' colours, as the selection brings them back, go into the key colour table at
// the keys' positions; a key without a position takes the table's current entry.
TEST_F(LightingEditorTest, PickedKeysColoursGoIntoTheKeyColourTable) {
  struct Case {
    std::int32_t position;
    int entry;  // the entry that changes, -1 none
  };
  const Case cases[] = {{5, 5}, {0, 0}, {107, 107}, {108, -1}, {-1, 3}};
  const rgba_t was{1, 2, 3, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const std::vector<rgba_t> table(108, was);
    keyColours.assign(table.data(), 108, false);
    keyColours.setIndex(3);
    CoordButtonInfo key = keyAt(c.position);
    key.foreground = 0xFF00FF00;
    const std::vector<CoordButtonInfo> selection = {key};
    editor.showSelectionColours(0, &selection, 1, 1, 0, 0, 0);
    test::settle();
    ASSERT_EQ(logicKeyColours.count(), 108u);
    for (int i = 0; i < 108; ++i) {
      EXPECT_EQ(logicKeyColours.data()[i], i == c.entry ? (rgba_t{0, 255, 0, 255}) : was) << i;
    }
  }
}

}  // namespace
}  // namespace kb
