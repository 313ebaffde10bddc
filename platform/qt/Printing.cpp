// The window on paper: a document built from what the form shows, laid out for the printer.
#include <QAbstractTextDocumentLayout>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <memory>

#include "Dispatch.h"
#include "Forms.h"
#include "Grids.h"
#include "Text.h"

namespace {

// Text on paper is never smaller than this, however small the window draws it.
constexpr qreal kSmallestPoints = 8;
constexpr qreal kTitlePoints = 14;
// What marks a line in a plain colour (the red line) besides the colour and its border, which a
// printer that leaves colours out still shows.
const QString kMarker = QStringLiteral("  \u25C4");
// How many of the list's entries stand side by side on a line of the page.
constexpr int kEntriesAcross = 10;

// A control's face at its size on the screen (96 pixels to the inch), in points.
QTextCharFormat TextLike(const QWidget* Control, bool Bold = false) {
  const QFont font = Control->font();
  const qreal points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96 : font.pointSizeF();
  QTextCharFormat format;
  format.setFontFamilies(font.families());
  format.setFontPointSize(std::max(points, kSmallestPoints));
  format.setFontWeight(Bold || font.bold() ? QFont::Bold : QFont::Normal);
  format.setForeground(Qt::black);
  return format;
}

// User text on paper as the window shows it: one line, never markup, and of a huge one as much as
// the window draws, so that one entry cannot run on over thousands of pages.
QString Shown(const QString& Text) {
  const QString drawn = DrawnText(Text);
  return Text.size() <= kMostDrawnCharacters ? drawn : drawn + QStringLiteral(" [\u2026]");
}

// The shown controls of kind T placed directly on `Parent`, top to bottom, then left to right.
template <class T>
QList<T*> InPlaceOrder(const QWidget* Parent) {
  QList<T*> found;
  for (T* c : Parent->findChildren<T*>(Qt::FindDirectChildrenOnly))
    if (!c->isHidden())
      found << c;
  std::stable_sort(found.begin(), found.end(), [](const T* a, const T* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  return found;
}

// A panel that only shows text (a listing), not one of controls to act on.
bool OnlyLabels(const TPanel* Panel) {
  const QList<QWidget*> children = Panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  return !children.isEmpty() && std::all_of(children.begin(), children.end(), [](QWidget* w) {
    return dynamic_cast<TLabel*>(w) != nullptr;
  });
}

void Paragraph(QTextCursor& At, const QString& Text, const QTextCharFormat& Format,
               qreal SpaceBefore = 0, qreal SpaceAfter = 0) {
  QTextBlockFormat block;
  block.setTopMargin(SpaceBefore);
  block.setBottomMargin(SpaceAfter);
  At.insertBlock(block, Format);
  At.insertText(Text, Format);
}

// A table at the left, its borders (if any) solid black lines shared by neighbouring cells.
QTextTableFormat TableFormat(qreal Border, qreal Padding, qreal SpaceBefore) {
  QTextTableFormat format;
  format.setBorder(Border);
  format.setBorderBrush(Qt::black);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setBorderCollapse(true);
  format.setCellPadding(Padding);
  format.setCellSpacing(0);
  format.setTopMargin(SpaceBefore);
  format.setAlignment(Qt::AlignLeft);
  return format;
}

void AddLabel(QTextDocument& Document, QTextCursor& At, const TLabel* Label) {
  const TColor color = Label->Color;
  if (core::IsSystemColor(color)) {
    Paragraph(At, Shown(Label->Caption.get()), TextLike(Label));
    return;
  }
  // A line in a colour of its own is boxed in it, with its border and its marker: a table of one
  // cell, as wide as its text.
  QTextTable* table = At.insertTable(1, 1, TableFormat(1.5, 1, 0));
  QTextTableCellFormat cell;
  cell.setBackground(ToQColor(color));
  table->cellAt(0, 0).setFormat(cell);
  QTextCharFormat text = TextLike(Label);
  text.setForeground(core::BlackTextOn(color & 0xFFFFFF) ? Qt::black : Qt::white);
  table->cellAt(0, 0).firstCursorPosition().insertText(Shown(Label->Caption.get()) + kMarker, text);
  At = Document.rootFrame()->lastCursorPosition();
}

void AddGrid(QTextCursor& At, const TStringGrid* Grid) {
  const QAbstractItemModel* cells = Grid->model();
  const int header = Grid->FixedRows > 0 ? 1 : 0;
  const int rows = cells->rowCount() + header;
  const int cols = cells->columnCount();
  if (rows == 0 || cols == 0)
    return;
  QTextTableFormat format = TableFormat(1, 3, 12);
  format.setHeaderRowCount(header);
  QTextTable* table = At.insertTable(rows, cols, format);
  const QTextCharFormat headerText = TextLike(Grid, true);
  const QTextCharFormat cellText = TextLike(Grid);
  // Collapsed borders are drawn by each cell.
  QTextTableCellFormat ruled;
  ruled.setBorder(1);
  ruled.setBorderBrush(Qt::black);
  ruled.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      table->cellAt(r, c).setFormat(ruled);
  for (int c = 0; c < cols; ++c) {
    if (header)
      table->cellAt(0, c).firstCursorPosition().insertText(
          Shown(cells->headerData(c, Qt::Horizontal).toString()), headerText);
    for (int r = 0; r < cells->rowCount(); ++r)
      table->cellAt(r + header, c)
          .firstCursorPosition()
          .insertText(Shown(cells->index(r, c).data().toString()), cellText);
  }
  At.movePosition(QTextCursor::End);
}

void AddList(QTextCursor& At, const TListBox* List) {
  const int count = List->count();
  if (count == 0)
    return;
  QTextTableFormat format = TableFormat(0, 1, 12);
  const int across = std::min(count, kEntriesAcross);
  // Each entry as wide as the list is on the screen; a longer one goes on over more lines.
  format.setColumnWidthConstraints(
      QList<QTextLength>(across, QTextLength(QTextLength::FixedLength, List->width() * 72.0 / 96)));
  QTextTable* table = At.insertTable((count + across - 1) / across, across, format);
  const QTextCharFormat text = TextLike(List);
  for (int i = 0; i < count; ++i)
    table->cellAt(i / across, i % across)
        .firstCursorPosition()
        .insertText(Shown(List->item(i)->text()), text);
  At.movePosition(QTextCursor::End);
}

// The page's device pixels, its margins left out.
QSizeF PageOf(const QPrinter& Printer) {
  return Printer.pageLayout().paintRectPixels(Printer.resolution()).size();
}

void LayOutFor(QTextDocument& Document, QPrinter& Printer) {
  // Laid out already for this page (the orientation chosen last): a long list takes seconds.
  if (Document.documentLayout()->paintDevice() == &Printer &&
      Document.pageSize() == PageOf(Printer))
    return;
  Document.documentLayout()->setPaintDevice(&Printer);
  Document.setPageSize(PageOf(Printer));
}

// A4 across when the printout takes no more pages that way than upright, as the window is wide.
void ChooseOrientation(QTextDocument& Document, QPrinter& Printer) {
  Printer.setPageSize(QPageSize(QPageSize::A4));
  Printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
  int pages[2] = {};
  for (QPageLayout::Orientation o : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    Printer.setPageOrientation(o);
    LayOutFor(Document, Printer);
    pages[o] = Document.pageCount();
  }
  Printer.setPageOrientation(pages[QPageLayout::Landscape] <= pages[QPageLayout::Portrait]
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait);
}

bool Render(QTextDocument& Document, QPrinter& Printer) {
  LayOutFor(Document, Printer);
  QPainter painter;
  if (!painter.begin(&Printer))
    return false;
  const QSizeF page = Document.pageSize();
  for (int i = 0; i < Document.pageCount(); ++i) {
    if (i > 0 && !Printer.newPage())
      return false;
    painter.save();
    painter.translate(0, -i * page.height());
    Document.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
    painter.restore();
  }
  return painter.end();
}

// What the form shows of its work: its title, the listings' lines in place order, its own labels
// (the result), each trace table with every row, each list with every entry.
std::unique_ptr<QTextDocument> Printout(const TForm& Form) {
  auto document = std::make_unique<QTextDocument>();
  document->setDocumentMargin(0);
  QTextCursor at(document.get());
  QTextCharFormat title = TextLike(&Form, true);
  title.setFontPointSize(kTitlePoints);
  QTextBlockFormat titleBlock;
  titleBlock.setBottomMargin(10);
  at.setBlockFormat(titleBlock);
  at.insertText(Form.windowTitle(), title);
  for (const TPanel* panel : InPlaceOrder<TPanel>(&Form))
    if (OnlyLabels(panel))
      for (const TLabel* label : InPlaceOrder<TLabel>(panel))
        AddLabel(*document, at, label);
  for (const TLabel* label : InPlaceOrder<TLabel>(&Form))
    if (!label->Caption.get().isEmpty())
      Paragraph(at, Shown(label->Caption.get()), TextLike(label), 6);
  for (const TStringGrid* grid : InPlaceOrder<TStringGrid>(&Form))
    AddGrid(at, grid);
  for (const TListBox* list : InPlaceOrder<TListBox>(&Form))
    AddList(at, list);
  return document;
}

}  // namespace

void TForm::Print() {
  // Held back as a click would be where handlers nest too deeply.
  if (!HandlerMayStart())
    return;
  const std::unique_ptr<QTextDocument> document = Printout(*this);
  QPrinter printer(QPrinter::HighResolution);
  ChooseOrientation(*document, printer);
  // Modal, as a message box is: the window takes no input meanwhile, and timers tick on.
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted)
    return;
  if (!Render(*document, printer)) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("Tlač sa nepodarila."),
                    QMessageBox::Ok, this);
    box.exec();
  }
}

bool TForm::PrintTo(const QString& PdfPath) {
  const std::unique_ptr<QTextDocument> document = Printout(*this);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(PdfPath);
  ChooseOrientation(*document, printer);
  return Render(*document, printer);
}
