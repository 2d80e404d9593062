#include "panel/tiling.h"

#include <gtest/gtest.h>

#include <vector>

// Found by argument lookup, so it lives beside TilePoint.
[[maybe_unused]] static void PrintTo(const TilePoint& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

struct LayoutCase {
  const char* name;
  int style;
  TileArea area;
  std::vector<TileSize> notes;
  std::vector<TilePoint> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const TileArea kScreen{1024, 768, 0, 0};
const std::vector<TileSize> kThreeAndWide{{300, 200}, {300, 200}, {300, 200}, {500, 200}};

const LayoutCase kLayoutCases[] = {
    // Rows from the top.
    {"top_rows_wrap_wide_fourth", 1, kScreen, kThreeAndWide, {{0, 568}, {300, 568}, {600, 568}, {0, 368}}},
    {"top_borders", 1, {1024, 768, 10, 20}, {{300, 200}, {300, 200}}, {{10, 548}, {310, 548}}},
    {"top_wrap_lands_on_bottom_border", 1, {1024, 768, 0, 30}, {{600, 300}, {600, 300}, {600, 300}},
     {{0, 438}, {0, 138}, {0, 30}}},
    {"top_taller_than_screen_sits_on_border", 1, {1024, 768, 0, 5}, {{300, 800}}, {{0, 5}}},
    {"top_new_row_steps_by_smallest_height", 1, kScreen, {{500, 300}, {500, 100}, {500, 200}},
     {{0, 468}, {500, 668}, {0, 468}}},
    // A first note too wide for a row keeps the first row; the next note starts row two.
    {"top_first_note_too_wide_stays", 1, kScreen, {{1100, 200}, {300, 200}}, {{0, 568}, {0, 368}}},

    // Rows from the bottom.
    {"bottom_rows_wrap_wide_fourth", 2, kScreen, kThreeAndWide, {{0, 0}, {300, 0}, {600, 0}, {0, 200}}},
    {"bottom_row_steps_by_smallest_height", 2, kScreen, {{300, 200}, {300, 100}, {300, 150}, {500, 50}},
     {{0, 0}, {300, 0}, {600, 0}, {0, 100}}},
    {"bottom_new_row_stops_below_top_border", 2, {1024, 768, 0, 10},
     {{500, 300}, {500, 300}, {500, 300}, {500, 300}, {500, 300}},
     {{0, 10}, {500, 10}, {0, 310}, {500, 310}, {0, 458}}},
    {"bottom_first_note_too_wide_stays", 2, {1024, 768, 8, 4}, {{1100, 200}, {300, 100}},
     {{8, 4}, {8, 204}}},

    // Columns from the left.
    {"left_columns", 3, kScreen, {{300, 300}, {300, 300}, {300, 300}, {300, 300}},
     {{0, 468}, {0, 168}, {300, 468}, {300, 168}}},
    {"left_new_column_stops_at_right_border", 3, {1024, 768, 24, 0},
     {{400, 300}, {400, 300}, {400, 300}, {400, 300}, {400, 300}},
     {{24, 468}, {24, 168}, {424, 468}, {424, 168}, {600, 468}}},
    {"left_first_note_too_tall_stays", 3, {1024, 768, 5, 10}, {{200, 800}, {200, 100}},
     {{5, -42}, {205, 658}}},

    // Columns from the right.
    {"right_columns", 4, kScreen, {{300, 300}, {300, 300}, {300, 300}, {300, 300}},
     {{724, 468}, {724, 168}, {424, 468}, {424, 168}}},
    // The third column would start left of the screen (x -176): it stops at the
    // left border like the left-hand style stops at the right one.
    {"right_new_column_stops_at_left_border", 4, kScreen,
     {{400, 300}, {400, 300}, {400, 300}, {400, 300}, {400, 300}},
     {{624, 468}, {624, 168}, {224, 468}, {224, 168}, {0, 468}}},
    {"right_borders", 4, {1024, 768, 30, 40}, {{300, 300}, {300, 300}, {300, 300}},
     {{694, 428}, {694, 128}, {394, 428}}},
    {"right_first_note_too_tall_stays", 4, kScreen, {{200, 800}, {200, 100}}, {{824, -32}, {624, 668}}},

    // Styles that lay nothing out here.
    {"stack_not_a_layout", 5, kScreen, {{300, 200}}, {}},
    {"none_moves_nothing", 6, kScreen, {{300, 200}}, {}},
    {"unknown_style", 0, kScreen, {{300, 200}}, {}},
    {"no_notes", 1, kScreen, {}, {}},
};

class TileLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(TileLayoutTest, PlacesEachNote) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(TileLayout(c.style, c.area, c.notes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, TileLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST(TileLayout, ColumnsStayOnScreenForAnyNumberOfNotes) {
  // Twenty notes of mixed widths, from either side: every column starts within
  // the borders, so no note lands left of the left border or right of the right one.
  std::vector<TileSize> notes;
  for (int i = 0; i < 20; ++i) notes.push_back({150 + 37 * (i % 5), 250 + 20 * (i % 3)});
  const TileArea area{1024, 768, 12, 6};
  for (int style : {kTileVertFromLeft, kTileVertFromRight}) {
    auto placed = TileLayout(style, area, notes);
    ASSERT_EQ(placed.size(), notes.size());
    int smallest = 9999;
    for (size_t i = 0; i < notes.size(); ++i) {
      smallest = std::min(smallest, notes[i].width);
      if (style == kTileVertFromLeft) {
        EXPECT_GE(placed[i].x, area.borderX) << "style " << style << " note " << i;
        EXPECT_LE(placed[i].x + smallest, area.width - area.borderX) << "style " << style << " note " << i;
      } else {
        EXPECT_LE(placed[i].x + notes[i].width, area.width - area.borderX) << "style " << style << " note " << i;
        EXPECT_GE(placed[i].x + notes[i].width - smallest, area.borderX) << "style " << style << " note " << i;
      }
    }
  }
}

struct StackCase {
  const char* name;
  TilePoint stored;
  TileSize size;
  TilePoint spot;
  TilePoint frame;  // for a 146 x 109 frame on the spot
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

const StackCase kStackCases[] = {
    {"on_screen", {100, 200}, {146, 109}, {100, 200}, {100, 200}},
    {"left_of_screen", {-40, 200}, {146, 109}, {0, 200}, {0, 200}},
    {"below_screen", {100, -3}, {146, 109}, {100, 0}, {100, 0}},
    {"right_of_screen", {1100, 200}, {300, 109}, {724, 200}, {724, 200}},
    {"above_screen", {100, 800}, {146, 200}, {100, 568}, {100, 568}},
    // On the right or top edge the spot stays; each frame is pulled onto the screen.
    {"on_right_edge", {1024, 768}, {146, 109}, {1024, 768}, {878, 659}},
    {"partly_off", {950, 700}, {146, 109}, {950, 700}, {878, 659}},
};

class StackTest : public testing::TestWithParam<StackCase> {};

TEST_P(StackTest, SpotAndFrame) {
  const StackCase& c = GetParam();
  const TilePoint spot = StackSpot(kScreen, c.stored, c.size);
  EXPECT_EQ(spot, c.spot);
  EXPECT_EQ(StackFramePosition(kScreen, spot, {146, 109}), c.frame);
}

INSTANTIATE_TEST_SUITE_P(Spots, StackTest, testing::ValuesIn(kStackCases),
                         [](const testing::TestParamInfo<StackCase>& i) { return std::string(i.param.name); });

TEST(Stack, FrameLargerThanScreenKeepsItsTopRightCornerOnScreen) {
  // The title bar's right end, with the note's top edge, stays reachable.
  EXPECT_EQ(StackFramePosition(kScreen, {10, 10}, {2000, 1000}), (TilePoint{-976, -232}));
}

}  // namespace
