// The flow layout of the Tool Matrix: columns, rows and height for a width,
// where each visible item lies, hidden items closing up, and the cell of a
// tool button when no cell size is given.
#include "CJxFlowLayout.h"
#include "CJxUIImpl.h"
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct FlowCase {
  const char* name;
  int margin, spacing, verticalSpacing, cell;
  int items;
  std::vector<int> hidden; // indexes of hidden items
  int width;
  int columns, rows, height;
};

class FlowLayoutTable : public ::testing::TestWithParam<FlowCase> {};

// Every visible item gets its cell in list order, row by row, from the
// rectangle's corner inward by the margin; hidden ones keep their place.
TEST_P(FlowLayoutTable, PlacesTheVisibleItemsRowByRow)
{
  const FlowCase& c = GetParam();
  QWidget parent;
  auto* layout = new CJxFlowLayout(&parent, c.margin, c.spacing, c.verticalSpacing, c.cell);
  std::vector<QWidget*> widgets;
  for (int i = 0; i < c.items; ++i) {
    widgets.push_back(new QWidget(&parent));
    layout->addWidget(widgets.back());
  }
  const QRect parked(500, 500, 3, 3);
  for (int i : c.hidden) {
    widgets[i]->hide();
    widgets[i]->setGeometry(parked);
  }
  EXPECT_EQ(layout->count(), c.items);
  EXPECT_EQ(layout->getVisibleItemCount(), c.items - int(c.hidden.size()));
  EXPECT_EQ(layout->columnCount(c.width), c.columns);
  EXPECT_EQ(layout->rowCount(c.width), c.rows);
  EXPECT_EQ(layout->heightForWidth(c.width), c.height);

  const QRect area(5, 7, c.width, 999);
  layout->setGeometry(area);
  EXPECT_EQ(layout->geometry(), QRect(5, 7, c.width, c.height)) << "its own height follows the width";
  int k = 0;
  for (int i = 0; i < c.items; ++i) {
    if (!widgets[i]->isVisibleTo(&parent)) {
      EXPECT_EQ(widgets[i]->geometry(), parked) << "a hidden item keeps its geometry: " << i;
      continue;
    }
    const int column = k % c.columns, row = k / c.columns;
    ++k;
    const QRect want(5 + c.margin + column * (c.spacing + c.cell), 7 + c.margin + row * (c.verticalSpacing + c.cell),
                     c.cell, c.cell);
    EXPECT_EQ(widgets[i]->geometry(), want) << "item " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, FlowLayoutTable, ::testing::Values(
  // (65 - 2 - 20) / 21 + 1 = 3 columns; 7 items, 3 rows; 2 + 3*20 + 2 = 64.
  FlowCase{"SevenInThreeColumns", 1, 1, 1, 20, 7, {}, 65, 3, 3, 64},
  FlowCase{"NarrowerThanACellIsOneColumn", 1, 1, 1, 20, 7, {}, 10, 1, 7, 6 + 140 + 2},
  FlowCase{"ExactlyOneCellWide", 1, 1, 1, 20, 2, {}, 22, 1, 2, 1 + 40 + 2},
  FlowCase{"HiddenItemsTakeNoCell", 1, 1, 1, 20, 7, {1, 4}, 65, 3, 2, 1 + 40 + 2},
  FlowCase{"AllHiddenHaveColumnsButNoRows", 1, 1, 1, 20, 2, {0, 1}, 65, 3, 0, 0},
  FlowCase{"RowGapAndSpacingOfTheirOwn", 2, 3, 5, 10, 5, {}, 50, 3, 2, 5 + 20 + 4},
  FlowCase{"CellsWithoutSizeOrSpacing", 0, 0, 0, 0, 3, {}, 4, 5, 1, 0},
  FlowCase{"NoItems", 1, 1, 1, 20, 0, {}, 65, 0, 0, 0}),
  [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST(FlowLayout, OwnsItsItemsAndAnswersNullOutsideTheList)
{
  QWidget parent;
  auto* layout = new CJxFlowLayout(&parent, 1, 1, 1, 20);
  layout->addWidget(new QWidget(&parent));
  EXPECT_EQ(layout->itemAt(-1), nullptr);
  EXPECT_EQ(layout->itemAt(1), nullptr);
  EXPECT_EQ(layout->takeAt(1), nullptr);
  EXPECT_NE(layout->itemAt(0), nullptr);
  std::unique_ptr<QLayoutItem> taken(layout->takeAt(0));
  EXPECT_NE(taken, nullptr);
  EXPECT_EQ(layout->count(), 0);
  EXPECT_TRUE(layout->hasHeightForWidth());
  EXPECT_EQ(layout->expandingDirections(), Qt::Orientations());
}

TEST(FlowLayout, SizeHintIsTheParentsWidthAndItsHeightForIt)
{
  QWidget parent;
  parent.setMinimumSize(30, 40);
  auto* layout = new CJxFlowLayout(&parent, 1, 1, 1, 20);
  for (int i = 0; i < 7; ++i)
    layout->addWidget(new QWidget(&parent));
  parent.resize(65, 300);
  EXPECT_EQ(layout->sizeHint(), QSize(65, 64));
  EXPECT_EQ(layout->minimumSize(), QSize(30, 40));
}

// With no cell size a cell is what a tool button with the toolbars' icon
// size asks for (the application's profile gives the size).
TEST(FlowLayout, WithoutACellSizeACellIsAToolButton)
{
  QToolButton button;
  button.setIconSize(CJxUIImpl::GetToolbarIconSize());
  QWidget parent;
  auto* layout = new CJxFlowLayout(&parent, 1, 1, 1, -1);
  EXPECT_EQ(layout->itemSizeHint(), button.sizeHint());
  EXPECT_TRUE(CJxUIImpl::GetToolbarIconSize().isValid()) << "the started application has a profile";
}

} // namespace
