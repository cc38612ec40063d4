// The group and item models on the dialog's views: names and delays edited in place and saved
// with each keystroke, sorting marks, the state labels, the layout of the item list, and the
// import and export of groups.

#include "macro/MacroDialogFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <memory>

#include "files/MacroGroupExchange.h"
#include "ui/macro/MacroGroupModel.h"
#include "ui/macro/MacroItemModel.h"

namespace kb::test {
namespace {

// One group, id 0, with three items: A with state 1 and delay 5, A with state 0, and X with state
// 2, which the item rows below show as key down, key up and replace.
const std::string kGroup =
    "<group id=\"0\" repeat=\"1\" name=\"G\">"
    "<item name=\"A\" code=\"30\" delay=\"5\" state=\"1\"/>"
    "<item name=\"A\" code=\"30\" delay=\"0\" state=\"0\"/>"
    "<item name=\"X\" code=\"45\" delay=\"0\" state=\"2\"/></group>";

// Publications of the group list that reach a peer.
class GroupPeer {
 public:
  // Holds its own group list and counts every publication its hook receives, so a test can show
  // that an edit reached no peer by finding the count still at zero.
  GroupPeer() {
    value_.setHook(this, [this](int, const std::list<MacroRecordGroup>*, int, int, int, int, int) {
      ++publications;
    });
  }
  std::atomic<int> publications{0};

 private:
  MacroGroupList value_;
};

class ModelsTest : public MacroDialogTest {
 protected:
  // Focusing the view and calling edit opens the cell's editor inside the viewport; the result is
  // null when no editor opened, which callers check before typing.
  QLineEdit* editCell(QAbstractItemView* view, const QModelIndex& index) {
    view->setFocus();
    view->edit(index);
    return view->viewport()->findChild<QLineEdit*>();
  }
};

TEST_F(ModelsTest, AGroupRenamedInTheListIsSavedWithEveryKeystroke) {
  open(macroXml("gpsel=\"0\"", kGroup));
  auto* view = child<QListView>("macro_group");
  QLineEdit* edit = editCell(view, dialog->groupModel().index(0));
  ASSERT_TRUE(edit);
  // End puts the cursor after "G", so each character typed is appended: "G" becomes "G1", then
  // "G12".
  QTest::keyClick(edit, Qt::Key_End);
  for (const char* expected : {"G1", "G12"}) {
    // The last character of the expected name is the one to type; macro.xml must hold the new name
    // after that one keystroke, before the editor is closed.
    QTest::keyClick(edit, expected[std::strlen(expected) - 1]);
    deliver();
    EXPECT_NE(folder.read("macro.xml").find(std::string("name=\"") + expected + "\""),
              std::string::npos)
        << expected;
  }
  EXPECT_EQ(edit->text(), "G12");
}

TEST_F(ModelsTest, ADelayCellStoresTheNumberTypedAndRefusesOtherText) {
  open(macroXml("gpsel=\"0\"", kGroup));
  auto* view = child<QTableView>("macro_items");
  const QModelIndex cell = dialog->itemModel().index(0, MacroItemModel::DelayColumn);
  QLineEdit* edit = editCell(view, cell);
  ASSERT_TRUE(edit);
  edit->selectAll();
  // "12" is stored as it is typed; the letter is dropped from the editor, and the notice shows the
  // whole refused text with the allowed range.
  QTest::keyClicks(edit, "12a");  // the letter is refused, and the refusal shown
  EXPECT_EQ(saved().groups[0].items[0].delay, 12);
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(child<QLabel>("text_input_notice")->text(),
            "\"12a\" is refused: enter a whole number from 0 to 32767.");

  GroupPeer peer;
  // The peer only starts listening here, so only this later refusal is counted.
  QTest::keyClick(edit, 'b');  // refused: nothing is published
  deliver();
  EXPECT_EQ(peer.publications, 0);

  // With all the text selected, 'x' would leave no number at all, so the editor keeps "12" and
  // nothing is stored or published.
  edit->selectAll();
  QTest::keyClick(edit, 'x');  // no number: the stored delay stays
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(saved().groups[0].items[0].delay, 12);
  EXPECT_EQ(peer.publications, 0);
}

TEST_F(ModelsTest, ItemRowsShowCodeNameActionAndDelayUnderLeftAlignedHeaders) {
  open(macroXml("gpsel=\"0\"", kGroup));
  const MacroItemModel& model = dialog->itemModel();
  const char* rows[][4] = {
      {"30", "A", "key down", "5"}, {"30", "A", "key up", "0"}, {"45", "X", "replace", "0"}};
  // Each row gives the code in decimal as in the file, the name, the action taken from the state,
  // and the delay.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(model.index(r, c).data().toString(), rows[r][c]) << r << "," << c;
  }
  const char* headers[] = {"Code", "Key", "Action", "Delay (ms)"};
  auto* view = child<QTableView>("macro_items");
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]);
    const auto header =
        model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    const auto cell = model.index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_EQ(header & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(cell & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // The header's sections must start where their columns start, so each header sits over its
    // cells.
    EXPECT_EQ(view->horizontalHeader()->sectionViewportPosition(c),
              view->columnViewportPosition(c));
  }
  // The dialog fits a 1366 x 768 screen.
  EXPECT_LE(dialog->minimumSizeHint().width(), 1366);
  EXPECT_LE(dialog->minimumSizeHint().height(), 768);
  EXPECT_LE(dialog->width(), 1366);
  EXPECT_LE(dialog->height(), 768);
}

TEST_F(ModelsTest, SortingAColumnOnlyMarksIt) {
  open(macroXml("gpsel=\"0\"", kGroup));
  auto* header = child<QTableView>("macro_items")->horizontalHeader();
  auto clickSection = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  using Flags = std::array<int, 4>;
  // Clicking the same section switches its flag between 1 and 2.
  for (const Flags& expected : {Flags{0, 1, 0, 0}, Flags{0, 2, 0, 0}, Flags{0, 1, 0, 0}}) {
    clickSection(1);
    EXPECT_EQ(dialog->itemModel().sortFlags(), expected);
  }
  // A click on another section clears the previous flag and sets the new column's flag to 1.
  clickSection(3);
  EXPECT_EQ(dialog->itemModel().sortFlags(), (Flags{0, 0, 0, 1}));
  // X is still the third row, so marking a sort does not reorder the rows.
  EXPECT_EQ(dialog->itemModel().index(2, 1).data().toString(), "X");
}

TEST_F(ModelsTest, GroupsAreExportedAndImportedWithFreeIdsUpToTen) {
  // Seven more groups with ids 1 to 7 make eight in all, together with kGroup's id 0.
  std::string eight;
  for (int i = 0; i < 7; ++i)
    eight += "<group id=\"" + std::to_string(i + 1) + "\" name=\"n" + std::to_string(i) + "\"/>";
  open(macroXml("gpsel=\"0\"", kGroup + eight));
  const QString selected = QString::fromStdString((folder / "one.xml").string());
  const QString all = QString::fromStdString((folder / "all.xml").string());
  // With true only the selected group, "G" with its three items, is written; with false all eight
  // are.
  EXPECT_TRUE(dialog->exportGroupsTo(selected, true).contains("1 group"));
  EXPECT_TRUE(dialog->exportGroupsTo(all, false).contains("8 group"));
  const MacroGroupFile one = readMacroGroupFile(folder / "one.xml");
  ASSERT_EQ(one.groups.size(), 1u);
  EXPECT_EQ(one.groups[0].info.name, "G");
  EXPECT_EQ(one.groups[0].items.size(), 3u);

  // Eight groups and three more: two fit, whole, with the free ids 8 and 9, and a name that
  // exists is numbered.
  folder.write("three.xml",
               "<record><group id=\"0\" repeat=\"4\" name=\"x\"><item name=\"A\" code=\"30\"/>"
               "</group><group id=\"0\" name=\"G\"/><group id=\"0\" name=\"z\"/></record>");
  // Only two of the three groups fit under the limit of ten: "x" gets id 8 and keeps its repeat
  // and item, "G" gets id 9 and is renamed "G (2)" because the name is taken, and "z" is left out
  // and named in the message.
  const QString message =
      dialog->importGroupsFrom(QString::fromStdString((folder / "three.xml").string()));
  EXPECT_TRUE(message.contains("2 group(s) imported")) << message.toStdString();
  EXPECT_TRUE(message.contains("z")) << message.toStdString();
  const MacroFileContents file = saved();
  ASSERT_EQ(file.groups.size(), 10u);
  EXPECT_EQ(file.groups[8].info, (MacroRecordGpInfo{8, 4, "x"}));
  EXPECT_EQ(file.groups[8].items.size(), 1u);
  EXPECT_EQ(file.groups[9].info, (MacroRecordGpInfo{9, 0, "G (2)"}));
  EXPECT_EQ(dialog->groupModel().rowCount(), 10);

  // A file whose root is not a record of macro groups is refused whole, and the saved groups stay
  // as they were.
  folder.write("bad.xml", "<colours><red/></colours>");
  const QString refused =
      dialog->importGroupsFrom(QString::fromStdString((folder / "bad.xml").string()));
  EXPECT_TRUE(refused.contains("Nothing was imported")) << refused.toStdString();
  EXPECT_TRUE(refused.contains("not a file of macro groups")) << refused.toStdString();
  EXPECT_EQ(saved().groups, file.groups);
}

// Answers the next window of type T with `answer`, once it is shown. When none comes within
// five seconds, every open dialog is rejected, so the test fails instead of waiting forever.
template <class T>
void answerModal(std::function<void(T*)> answer) {
  // The timer lives on the heap and removes itself with deleteLater once it finds the window or
  // gives up; tries is shared so every copy of the lambda counts the same attempts.
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, answer, tries] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* found = qobject_cast<T*>(window);
      // A window of type T may already exist before it is shown, so hidden ones are passed over.
      if (!found || !found->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      answer(found);
      return;
    }
    // 250 tries at 20 ms each give the five seconds.
    if (++*tries < 250) return;
    timer->stop();
    timer->deleteLater();
    ADD_FAILURE() << "no " << T::staticMetaObject.className() << " appeared";
    // Rejecting each visible dialog ends any modal loop that is blocking the test, so the call
    // that opened it returns.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
        dialog->reject();
    }
  });
  timer->start(20);
}

TEST_F(ModelsTest, TheImportButtonAsksForAFileAndReportsTheResult) {
  open(macroXml("gpsel=\"0\"", kGroup));
  folder.write("in.xml", "<record><group id=\"5\" name=\"from file\"/></record>");
  const QString path = QString::fromStdString((folder / "in.xml").string());
  QString report;
  // The message box is waited for only once the file dialog has been found, since it can appear
  // only after the file dialog is accepted; both answers run inside the modal loop started by the
  // click below.
  answerModal<QFileDialog>([&](QFileDialog* files) {
    answerModal<QMessageBox>([&](QMessageBox* box) {
      report = box->text();
      box->accept();
    });
    // The file's path in the name field, then Open.
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(path);
    // accept is called through the meta-object, as a slot, so the dialog takes the typed path and
    // ends its loop.
    QMetaObject::invokeMethod(files, "accept");
  });
  click("groupImport");
  EXPECT_TRUE(report.contains("1 group(s) imported")) << report.toStdString();
  const MacroFileContents file = saved();
  ASSERT_EQ(file.groups.size(), 2u);
  // The imported group gets id 1, the first id not in use, rather than the 5 given in the file.
  EXPECT_EQ(file.groups[1].info, (MacroRecordGpInfo{1, 0, "from file"}));
}

}  // namespace
}  // namespace kb::test
