// The editable list: which clicks open the cell editor, how its keys move it, and what each end of
// an edit stores and reports.
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/editablelistctrl.h"
#include "widgets/inplaceedit.h"

using namespace vireloom;

namespace {
// An upper limit only: the QTRY macros return as soon as the condition holds.
constexpr int EventTimeoutMs = 2000;

// A parameter list as the parameter editor builds it: name, value and a third column, five rows,
// values and the third column editable.
struct ListFixture {
    // Declared before list, because members are built in this order and the list takes the window
    // as its parent. The window also deletes it.
    QWidget window;
    EditableListCtrl* list;

    explicit ListFixture(int rows = 5)
        : list(new EditableListCtrl(&window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        list->setColumnCount(3);
        list->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Note")});
        list->setColumnWidth(0, 100);
        list->setColumnWidth(1, 80);
        list->setColumnWidth(2, 80);
        list->SetColumnEditable(1, true);
        list->SetColumnEditable(2, true);
        // The value is ten times the row number, so a test that expects 30 is looking at row 3.
        for (int row = 0; row < rows; ++row)
            list->InsertRow(row, {QStringLiteral("p%1").arg(row), QString::number(row * 10), QStringLiteral("n%1").arg(row)});
        window.resize(320, 240);
        window.show();
        (void)QTest::qWaitForWindowActive(&window);
    }

    // A column past the end gives an empty string, as QStringList::value does.
    QString text(int row, int column) const
    {
        QStringList texts;
        list->GetRowTexts(row, texts);
        return texts.value(column);
    }

    // In viewport coordinates, so clicks have to be sent to list->viewport() and not to the list.
    QPoint cellCentre(int row, int column) const
    {
        return list->visualRect(list->model()->index(row, column)).center();
    }

    InPlaceEdit* editor() const { return list->CurrentEditor(); }
};

} // namespace

class TestEditableListCtrl : public QObject {
    Q_OBJECT
private slots:
    void clickOpensEditorOnlyOnUsableColumns_data();
    void clickOpensEditorOnlyOnUsableColumns();
    void editorCoversTheCellWithItsText();
    void arrowAndPageKeysMoveTheEditor_data();
    void arrowAndPageKeysMoveTheEditor();
    void downOnLastRowAppendsUnnamedRow();
    void tabWrapsToNextRowAndStaysWhenColumnZeroIsNotEditable();
    void shiftTabAtFirstCellDoesNothing();
    void enterStoresThenReportsTwice();
    void escapeKeepsTextAndStillReports();
    void lostFocusStoresText();
    void typingWidensEditorUpToListEdge();
    void userScrollEndsEdit();
    void updateRowTextsTouchesOnlyChangedCells();
    void cellTextsAreCutAt1023Characters();
    void insertRowAndHitTest();
};

// The limit is 5 pixels: 4 is refused and 5 opens. Column 0 is refused on a click even when
// editable, although the Tab key and EditSubLabel can open an editor there.
void TestEditableListCtrl::clickOpensEditorOnlyOnUsableColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("opens");
    QTest::newRow("editable value column") << 1 << 80 << true << true;
    QTest::newRow("first column, even when editable") << 0 << 100 << true << false;
    QTest::newRow("not editable") << 1 << 80 << false << false;
    QTest::newRow("narrower than 5 pixels") << 1 << 4 << true << false;
    QTest::newRow("exactly 5 pixels") << 1 << 5 << true << true;
}

void TestEditableListCtrl::clickOpensEditorOnlyOnUsableColumns()
{
    QFETCH(int, column);
    QFETCH(int, columnWidth);
    QFETCH(bool, editable);
    QFETCH(bool, opens);
    ListFixture fixture;
    fixture.list->SetColumnEditable(column, editable);
    // Set before the click, as cellCentre is worked out from the current column width.
    fixture.list->setColumnWidth(column, columnWidth);
    QSignalSpy started(fixture.list, &EditableListCtrl::editStarted);

    QTest::mouseClick(fixture.list->viewport(), Qt::LeftButton, {}, fixture.cellCentre(2, column));

    QCOMPARE(fixture.editor() != nullptr, opens);
    if (opens) {
        QCOMPARE(fixture.editor()->row(), 2);
        QCOMPARE(fixture.editor()->column(), column);
    }
    // The first column never gets as far as an attempt; the others set the owner's flag even when refused.
    QCOMPARE(started.count(), column == 0 ? 0 : 1);
}

// The editor starts 4 pixels inside the cell and is 3 narrower than the column, so 80 gives 77.
// Its text comes up selected, which is why keys typed in the other tests replace the old value
// instead of adding to it.
void TestEditableListCtrl::editorCoversTheCellWithItsText()
{
    ListFixture fixture;
    InPlaceEdit* editor = fixture.list->EditSubLabel(3, 1);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("30"));
    QCOMPARE(editor->selectedText(), QStringLiteral("30"));
    const QRect cell = fixture.list->visualRect(fixture.list->model()->index(3, 1));
    QCOMPARE(editor->geometry().left(), cell.left() + 4);
    QCOMPARE(editor->geometry().width(), 80 - 3);
    QCOMPARE(editor->geometry().top(), cell.top());
    QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), EventTimeoutMs);
}

// An expected row of -1 stands for the start row plus one page, since the page size is known only
// once the list is on screen. In the five-row page cases the target lies past an end and is
// clamped: page down from row 1 stops at 4.
void TestEditableListCtrl::arrowAndPageKeysMoveTheEditor_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("up") << 5 << 2 << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("up on row 0 stays") << 5 << 0 << int(Qt::Key_Up) << 0 << 0;
    QTest::newRow("down") << 5 << 2 << int(Qt::Key_Down) << 0 << 3;
    QTest::newRow("ctrl+home") << 5 << 3 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
    QTest::newRow("ctrl+end") << 5 << 1 << int(Qt::Key_End) << int(Qt::ControlModifier) << 4;
    QTest::newRow("home alone stays") << 5 << 3 << int(Qt::Key_Home) << 0 << 3;
    QTest::newRow("page down clamps to last row") << 5 << 1 << int(Qt::Key_PageDown) << 0 << 4;
    QTest::newRow("page up clamps to row 0") << 5 << 3 << int(Qt::Key_PageUp) << 0 << 0;
    QTest::newRow("page down by a page") << 60 << 0 << int(Qt::Key_PageDown) << 0 << -1;
}

void TestEditableListCtrl::arrowAndPageKeysMoveTheEditor()
{
    QFETCH(int, rows);
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedRow);
    ListFixture fixture(rows);
    if (expectedRow < 0)
        expectedRow = startRow + fixture.list->RowsPerPage();
    QVERIFY(fixture.list->EditSubLabel(startRow, 1));

    QTest::keyClick(fixture.editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // The editor is fetched again after the key, since a move may have replaced the object.
    QVERIFY(fixture.editor());
    QCOMPARE(fixture.editor()->row(), expectedRow);
    QCOMPARE(fixture.editor()->column(), 1);
    // Moving within the rows must not append one.
    QCOMPARE(fixture.list->rowCount(), rows);
}

// Down on the last row makes a new row instead of stopping. The row gets the placeholder name [?],
// and the cell under the editor starts empty.
void TestEditableListCtrl::downOnLastRowAppendsUnnamedRow()
{
    ListFixture fixture;
    QVERIFY(fixture.list->EditSubLabel(4, 1));
    QTest::keyClick(fixture.editor(), Qt::Key_Down);
    QCOMPARE(fixture.list->rowCount(), 6);
    QCOMPARE(fixture.text(5, 0), QStringLiteral("[?]"));
    QCOMPARE(fixture.editor()->row(), 5);
    QCOMPARE(fixture.editor()->text(), QString());
}

// Tab goes right, then to column 0 of the next row; Shift+Tab goes back the same way.
void TestEditableListCtrl::tabWrapsToNextRowAndStaysWhenColumnZeroIsNotEditable()
{
    ListFixture fixture;
    QVERIFY(fixture.list->EditSubLabel(1, 1));
    QTest::keyClick(fixture.editor(), Qt::Key_Tab);
    QCOMPARE(fixture.editor()->column(), 2);

    // From column 2 Tab aims at column 0 of the next row, which is not editable: the editor stays.
    InPlaceEdit* before = fixture.editor();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(fixture.editor(), before);
    QCOMPARE(before->row(), 1);
    QCOMPARE(before->column(), 2);

    // On the last row the same Tab still appends a row before it is refused.
    QVERIFY(fixture.list->EditSubLabel(4, 2));
    QTest::keyClick(fixture.editor(), Qt::Key_Tab);
    // Row 5 is created before column 0 is found not to be editable, so the count is 6 while the
    // editor stays at row 4.
    QCOMPARE(fixture.list->rowCount(), 6);
    QCOMPARE(fixture.editor()->row(), 4);

    fixture.list->SetColumnEditable(0, true);
    // Row 5 exists by now and its column 0 is editable, so the same Tab succeeds.
    QTest::keyClick(fixture.editor(), Qt::Key_Tab);
    QCOMPARE(fixture.editor()->row(), 5);
    QCOMPARE(fixture.editor()->column(), 0);
    QTest::keyClick(fixture.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(fixture.editor()->row(), 4);
    QCOMPARE(fixture.editor()->column(), 2);
}

// There is no cell before row 0, column 0, so the very same editor stays open.
void TestEditableListCtrl::shiftTabAtFirstCellDoesNothing()
{
    ListFixture fixture;
    fixture.list->SetColumnEditable(0, true);
    InPlaceEdit* editor = fixture.list->EditSubLabel(0, 0);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(fixture.editor(), editor);
    QCOMPARE(editor->row(), 0);
    QCOMPARE(editor->column(), 0);
}

void TestEditableListCtrl::enterStoresThenReportsTwice()
{
    ListFixture fixture;
    QStringList seenTexts;
    // Reads the cell while the signal is being handled, so a report sent before the text is stored
    // would show the old 20.
    QObject::connect(fixture.list, &EditableListCtrl::cellEdited, fixture.list,
                     [&](int row, int column) { seenTexts.append(fixture.text(row, column)); });
    QVERIFY(fixture.list->EditSubLabel(2, 1));
    QTest::keyClicks(fixture.editor(), QStringLiteral("42"));
    QTest::keyClick(fixture.editor(), Qt::Key_Return);

    // Enter stores and reports; the focus then goes to the list, which ends the editor once more.
    QTRY_COMPARE_WITH_TIMEOUT(seenTexts.size(), 2, EventTimeoutMs);
    QCOMPARE(seenTexts, QStringList({QStringLiteral("42"), QStringLiteral("42")}));
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.editor(), EventTimeoutMs);
    QVERIFY(fixture.list->hasFocus());
}

// Escape drops the typed 99, but cellEdited is still sent, once and with the row and column, so a
// receiver cannot take the signal as proof of a change.
void TestEditableListCtrl::escapeKeepsTextAndStillReports()
{
    ListFixture fixture;
    QSignalSpy edited(fixture.list, &EditableListCtrl::cellEdited);
    QVERIFY(fixture.list->EditSubLabel(2, 1));
    QTest::keyClicks(fixture.editor(), QStringLiteral("99"));
    QTest::keyClick(fixture.editor(), Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 1, EventTimeoutMs);
    QCOMPARE(edited.at(0).at(0).toInt(), 2);
    QCOMPARE(edited.at(0).at(1).toInt(), 1);
    QCOMPARE(fixture.text(2, 1), QStringLiteral("20"));
}

void TestEditableListCtrl::lostFocusStoresText()
{
    ListFixture fixture;
    QSignalSpy edited(fixture.list, &EditableListCtrl::cellEdited);
    QVERIFY(fixture.list->EditSubLabel(1, 2));
    QTest::keyClicks(fixture.editor(), QStringLiteral("kept"));
    // Clicking another cell moves the edit there; the first cell keeps what was typed.
    QTest::mouseClick(fixture.list->viewport(), Qt::LeftButton, {}, fixture.cellCentre(3, 1));
    // One report, for the cell that was left; the new edit at row 3 has not ended yet.
    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 1, EventTimeoutMs);
    QCOMPARE(fixture.text(1, 2), QStringLiteral("kept"));
    QCOMPARE(fixture.editor()->row(), 3);
}

// The editor grows with its text and stops at the viewport's right edge. QRect::right() is left +
// width - 1, hence the + 1 in the last check.
void TestEditableListCtrl::typingWidensEditorUpToListEdge()
{
    ListFixture fixture;
    InPlaceEdit* editor = fixture.list->EditSubLabel(0, 1);
    const int initialWidth = editor->width();
    QTest::keyClicks(editor, QStringLiteral("wider than the cell"));
    QVERIFY(editor->width() > initialWidth);
    QTest::keyClicks(editor, QString(200, QLatin1Char('x')));
    QCOMPARE(editor->geometry().right() + 1, fixture.list->viewport()->width());
}

void TestEditableListCtrl::userScrollEndsEdit()
{
    // Sixty rows make the list taller than the window, so there is something to scroll.
    ListFixture fixture(60);
    QSignalSpy edited(fixture.list, &EditableListCtrl::cellEdited);
    QVERIFY(fixture.list->EditSubLabel(0, 1));
    // Runs the scroll bar's own page step, as a click beside the slider does.
    fixture.list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 1, EventTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.editor(), EventTimeoutMs);
}

void TestEditableListCtrl::updateRowTextsTouchesOnlyChangedCells()
{
    ListFixture fixture;
    QSignalSpy changed(fixture.list, &QTableWidget::itemChanged);
    // The return value is 3 although one cell changed, so it is not a count of changes; the
    // itemChanged signal shows that.
    QCOMPARE(fixture.list->UpdateRowTexts(1, {QStringLiteral("p1"), QStringLiteral("11"), QStringLiteral("n1")}), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(fixture.text(1, 1), QStringLiteral("11"));
}

// Both ways of storing a text, UpdateRowTexts and the end of an edit, cut it to 1023 characters
// without refusing it.
void TestEditableListCtrl::cellTextsAreCutAt1023Characters()
{
    ListFixture fixture;
    const QString longText(2000, QLatin1Char('a'));
    fixture.list->UpdateRowTexts(0, {QStringLiteral("p0"), longText});
    QCOMPARE(fixture.text(0, 1).size(), 1023);
    fixture.list->OnEndLabelEdit(0, 2, longText);
    QCOMPARE(fixture.text(0, 2).size(), 1023);
}

void TestEditableListCtrl::insertRowAndHitTest()
{
    ListFixture fixture;
    // Index 5 equals the row count, so the row is appended, and its empty name becomes [?]. Index
    // 9 would leave a gap after six rows and gives -1.
    QCOMPARE(fixture.list->InsertRow(5, {QString(), QStringLiteral("1")}), 5);
    QCOMPARE(fixture.text(5, 0), QStringLiteral("[?]"));
    QCOMPARE(fixture.list->InsertRow(9, {}), -1);

    int column = -1;
    QCOMPARE(fixture.list->HitTestEx(fixture.cellCentre(2, 2), &column), 2);
    QCOMPARE(column, 2);
    // The columns take 100 + 80 + 80 = 260 pixels, and this point lies 2 pixels inside the
    // viewport's right edge, beyond them. The height is that of row 2, so the miss comes from the
    // horizontal position alone.
    const QPoint rightOfColumns(fixture.list->viewport()->width() - 2, fixture.cellCentre(2, 0).y());
    QCOMPARE(fixture.list->HitTestEx(rightOfColumns, &column), -1);
}

QTEST_MAIN(TestEditableListCtrl)
#include "test_editablelistctrl.moc"
