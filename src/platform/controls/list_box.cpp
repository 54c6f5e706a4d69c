#include "platform/controls/list_box.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/controls/owner_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/window/window_bridge.h"

namespace {

constexpr int kDataRole = Qt::UserRole + 1;

// Counts while the toolkit handles the user's own mouse or key input, so
// that only the user's selection changes notify.
class TUserAction {
 public:
  TUserAction(int& depth, QEvent* e) : depth_(depth), counts_(IsInput(e)) {
    if (counts_) ++depth_;
  }
  ~TUserAction() {
    if (counts_) --depth_;
  }

 private:
  static bool IsInput(QEvent* e) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress: return true;
      default: return false;
    }
  }
  int& depth_;
  bool counts_;
};

// The lines of a list: each its Windows-1252 bytes and the program's data,
// nothing more, so that a list of many thousand lines costs little beyond
// their texts. The toolkit gets a line's text when it shows or reads it.
class TListLines : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Count(); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= Count()) return {};
    const TLine& line = lines_[std::size_t(index.row())];
    if (role == Qt::DisplayRole) return QStringFromCp1252(line.text);
    if (role == kDataRole) return QVariant::fromValue<qintptr>(line.data);
    return {};
  }

  int Count() const { return int(lines_.size()); }
  const std::string& Text(int row) const { return lines_[std::size_t(row)].text; }
  std::intptr_t Data(int row) const { return lines_[std::size_t(row)].data; }
  void SetData(int row, std::intptr_t data) {
    lines_[std::size_t(row)].data = data;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {kDataRole});
  }
  void Insert(int row, std::vector<std::string> texts, const std::vector<std::intptr_t>& data = {}) {
    if (texts.empty()) return;
    beginInsertRows({}, row, row + int(texts.size()) - 1);
    std::vector<TLine> added;
    added.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) added.push_back({std::move(texts[i]), i < data.size() ? data[i] : 0});
    lines_.insert(lines_.begin() + row, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
  }
  void Remove(int row) {
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
  }
  void Clear() {
    if (lines_.empty()) return;
    beginRemoveRows({}, 0, Count() - 1);
    lines_.clear();
    lines_.shrink_to_fit();
    endRemoveRows();
  }

 private:
  struct TLine {
    std::string text;
    std::intptr_t data;
  };
  std::vector<TLine> lines_;
};

class TListWidget : public TPeerWidget<QListView> {
 public:
  TListWidget(TWindow& window, QWidget* parent) : TPeerWidget<QListView>(window, parent), lines_(new TListLines(this)) {
    setModel(lines_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The selected line is what counts, not the toolkit's current row: gaining
    // the focus makes the first line current without selecting it, and a
    // click on it then selects it without changing the current row.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SelectionMayHaveChanged(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionMayHaveChanged(); });
    connect(this, &QListView::doubleClicked, this, [this] { Notify(LBN_DBLCLK); });
  }

  std::string Text() const override { return {}; }
  void SetText(const std::string&) override {}

  TListLines& Lines() { return *lines_; }
  const TListLines& Lines() const { return *lines_; }
  int count() const { return lines_->Count(); }
  QString TextOf(int row) const { return QStringFromCp1252(lines_->Text(row)); }

  int SelectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
  }
  // The current line, selected alone; -1 for none.
  void SetCurrentRow(int row) {
    selectionModel()->setCurrentIndex(row < 0 ? QModelIndex() : lines_->index(row), QItemSelectionModel::ClearAndSelect);
  }

  // While the program changes the list, even from a handler of the user's
  // own click, nothing notifies; afterwards the selection it left is the one
  // the user's next change is measured against.
  class TProgramChange {
   public:
    explicit TProgramChange(TListWidget* list) : list_(list) {
      if (list_) ++list_->programDepth_;
    }
    ~TProgramChange() {
      if (!list_) return;
      --list_->programDepth_;
      list_->knownSelection_ = list_->SelectedRow();
    }
    TProgramChange(const TProgramChange&) = delete;
    TProgramChange& operator=(const TProgramChange&) = delete;

   private:
    TListWidget* list_;
  };

 protected:
  bool event(QEvent* e) override {
    return Translate(this, e, [this](QEvent* ev) {
      TUserAction scope(userAction_, ev);
      return QListView::event(ev);
    });
  }
  bool viewportEvent(QEvent* e) override {
    return Translate(viewport(), e, [this](QEvent* ev) {
      TUserAction scope(userAction_, ev);
      return QListView::viewportEvent(ev);
    });
  }

  // The toolkit marks the focus on the current line only: a list without
  // one, or without lines, shows it on the first line's place, as the
  // classic list does.
  void paintEvent(QPaintEvent* e) override {
    QListView::paintEvent(e);
    if (currentIndex().isValid() || !hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    QPainter painter(viewport());
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.rect = QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
    frame.backgroundColor = palette().base().color();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }

  // The classic list moves its selection, not a current row the toolkit
  // keeps apart from it: every key starts from the selected line, and a list
  // without one takes the first line for Down, Up, Home and the page keys.
  void keyPressEvent(QKeyEvent* e) override {
    const int target = KeyTarget(*e);
    if (target == kNoTarget) {
      QListView::keyPressEvent(e);
      return;
    }
    e->accept();
    if (target < 0 || target == SelectedRow()) return;
    SetCurrentRow(target);
    scrollTo(lines_->index(target));
  }

 private:
  void Notify(unsigned code) {
    auto* control = static_cast<TControl*>(Window());
    if (control && (control->GetStyle() & LBS_NOTIFY)) control->NotifyParent(code);
  }

  static constexpr int kNoTarget = -2;

  // The line a key selects; -1 for a key of the list that selects nothing
  // (an empty list, a letter no line starts with), kNoTarget for keys the
  // list leaves to the toolkit.
  int KeyTarget(const QKeyEvent& e) const {
    const int n = count();
    const int selected = SelectedRow();
    const int page = std::max(1, LinesShown() - 1);
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return kNoTarget;
    switch (e.key()) {
      case Qt::Key_Down: return n == 0 ? -1 : selected < 0 ? 0 : std::min(selected + 1, n - 1);
      case Qt::Key_Up: return n == 0 ? -1 : std::max(selected - 1, 0);
      case Qt::Key_Home: return n == 0 ? -1 : 0;
      case Qt::Key_End: return n - 1;
      case Qt::Key_PageDown: return n == 0 ? -1 : selected < 0 ? 0 : std::min(selected + page, n - 1);
      case Qt::Key_PageUp: return n == 0 ? -1 : std::max(selected - page, 0);
      default: break;
    }
    const QString text = e.text();
    if (text.size() != 1 || !text.front().isPrint() || text.front().isSpace()) return kNoTarget;
    return NextStartingWith(text.front(), selected);
  }

  // The next line after `after` whose text begins with letter, letter case
  // ignored, round the end of the list; -1 when none does.
  int NextStartingWith(QChar letter, int after) const {
    const int n = count();
    for (int k = 1; k <= n; ++k) {
      const int i = ((after < 0 ? -1 : after) + k) % n;
      if (TextOf(i).startsWith(letter, Qt::CaseInsensitive)) return i;
    }
    return -1;
  }

  // Whole lines the list shows at once.
  int LinesShown() const {
    const int line = count() > 0 ? std::max(1, visualRect(lines_->index(0)).height()) : 1;
    return std::max(1, viewport()->height() / line);
  }

  void SelectionMayHaveChanged() {
    const int selected = SelectedRow();
    if (selected == knownSelection_) return;
    knownSelection_ = selected;
    if (userAction_ > 0 && programDepth_ == 0) Notify(LBN_SELCHANGE);
  }

  TListLines* lines_;  // a child of the list
  int userAction_ = 0;
  int programDepth_ = 0;
  int knownSelection_ = -1;
};

// The lines of an owner-drawn list, drawn by its parent: as high as the
// parent said, as wide as the list's horizontal extent. It asks the list's
// widget for the list each time: the window object may let its widgets go
// before they are deleted.
class TOwnerDrawnLines : public QStyledItemDelegate {
 public:
  TOwnerDrawnLines(TListWidget& widget, int lineHeight)
      : QStyledItemDelegate(&widget), widget_(widget), lineHeight_(lineHeight) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    auto* list = static_cast<TListBox*>(widget_.Window());
    TWindow* parent = list ? list->GetParent() : nullptr;
    if (!parent) return;
    painter->save();
    std::unique_ptr<TDC> dc = MakePainterDC(*painter);
    TDrawItemStruct item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = unsigned(list->GetId());
    item.itemID = unsigned(index.row());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0) |
                     ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0) |
                     ((option.state & QStyle::State_Enabled) ? 0 : ODS_DISABLED);
    item.hwndItem = list;
    item.hDC = dc.get();
    item.rcItem = TRect::FromSize(option.rect.x(), option.rect.y(), option.rect.width(), option.rect.height());
    item.itemData = index.data(kDataRole).value<qintptr>();
    parent->SendMessage(WM_DRAWITEM, WPARAM(list->GetId()), reinterpret_cast<LPARAM>(&item));
    dc.reset();
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    const auto* list = static_cast<const TListBox*>(widget_.Window());
    return {list ? list->GetHorizontalExtent() : 0, lineHeight_};
  }
  int LineHeight() const { return lineHeight_; }

 private:
  TListWidget& widget_;
  int lineHeight_;
};

TListWidget* ListOf(const TWindow& w) { return w.Peer() ? static_cast<TListWidget*>(w.Peer()->Outer()) : nullptr; }

bool ValidIndex(const TListWidget* list, int index) { return list && index >= 0 && index < list->count(); }

}  // namespace

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
  Attr.Style |= LBS_STANDARD | WS_TABSTOP;
  SetClassName("listbox");
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {
  SetClassName("listbox");
}

TWidgetPeer* TListBox::MakePeer() {
  auto* widget = new TListWidget(*this, ParentWidgetOf(*this));
  widget->setFrameShape((Attr.Style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  widget->setVerticalScrollBarPolicy((Attr.Style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  widget->setHorizontalScrollBarPolicy((Attr.Style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  widget->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if ((Attr.Style & LBS_OWNERDRAWFIXED) && GetParent()) {
    TMeasureItemStruct measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = unsigned(GetId());
    measure.itemHeight = unsigned(widget->fontMetrics().height());
    GetParent()->SendMessage(WM_MEASUREITEM, WPARAM(GetId()), reinterpret_cast<LPARAM>(&measure));
    widget->setItemDelegate(new TOwnerDrawnLines(*widget, std::max(1, int(measure.itemHeight))));
    // Every line as high: the list need not ask each for its size.
    widget->setUniformItemSizes(true);
  }
  return widget;
}

void TListBox::SetHorizontalExtent(int width) {
  horizontalExtent_ = std::max(0, width);
  if (TListWidget* list = ListOf(*this)) list->doItemsLayout();
}

int TListBox::GetItemHeight() const {
  TListWidget* list = ListOf(*this);
  if (!list) return LB_ERR;
  if (auto* lines = dynamic_cast<TOwnerDrawnLines*>(list->itemDelegate())) return lines->LineHeight();
  return list->fontMetrics().height();
}

int TListBox::AddString(const char* text) {
  TListWidget* list = ListOf(*this);
  if (!list) return LB_ERR;
  const TListWidget::TProgramChange change(list);
  std::string bytes = text ? text : "";
  int index = list->count();
  if (Attr.Style & LBS_SORT) {
    const QString s = sortOrder_ ? QString() : QStringFromCp1252(bytes);
    const auto sortsAfter = [&](int line) {
      if (sortOrder_) return sortOrder_(list->Lines().Text(line), bytes) > 0;
      return QString::compare(list->TextOf(line), s, Qt::CaseInsensitive) > 0;
    };
    // After the last string that does not sort after s.
    int lo = 0;
    int hi = list->count();
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (!sortsAfter(mid))
        lo = mid + 1;
      else
        hi = mid;
    }
    index = lo;
  }
  std::vector<std::string> one;
  one.push_back(std::move(bytes));
  list->Lines().Insert(index, std::move(one));
  return index;
}

int TListBox::InsertString(const char* text, int index) {
  TListWidget* list = ListOf(*this);
  if (!list || index < -1 || index > list->count()) return LB_ERR;
  const TListWidget::TProgramChange change(list);
  if (index == -1) index = list->count();
  list->Lines().Insert(index, {std::string(text ? text : "")});
  return index;
}

int TListBox::AddStrings(std::vector<std::string> texts, const std::vector<std::intptr_t>& data) {
  TListWidget* list = ListOf(*this);
  if (!list) return LB_ERR;
  const TListWidget::TProgramChange change(list);
  const int first = list->count();
  list->Lines().Insert(first, std::move(texts), data);
  return first;
}

int TListBox::DeleteString(int index) {
  TListWidget* list = ListOf(*this);
  if (!ValidIndex(list, index)) return LB_ERR;
  const TListWidget::TProgramChange change(list);
  list->Lines().Remove(index);
  return list->count();
}

void TListBox::ClearList() {
  TListWidget* list = ListOf(*this);
  const TListWidget::TProgramChange change(list);
  if (!list) return;
  list->selectionModel()->clear();
  list->Lines().Clear();
}

int TListBox::GetCount() const {
  const TListWidget* list = ListOf(*this);
  return list ? list->count() : LB_ERR;
}

std::string TListBox::GetString(int index) const {
  const TListWidget* list = ListOf(*this);
  return ValidIndex(list, index) ? list->Lines().Text(index) : std::string();
}

int TListBox::GetString(char* buffer, int index, int size) const {
  const TListWidget* list = ListOf(*this);
  if (!ValidIndex(list, index)) return LB_ERR;
  if (!buffer || size <= 0) return 0;
  const std::string& s = list->Lines().Text(index);
  const int n = int(std::min<std::size_t>(s.size(), std::size_t(size - 1)));
  std::memcpy(buffer, s.data(), std::size_t(n));
  buffer[n] = '\0';
  return n;
}

int TListBox::SetItemData(int index, std::intptr_t data) {
  TListWidget* list = ListOf(*this);
  if (!ValidIndex(list, index)) return LB_ERR;
  list->Lines().SetData(index, data);
  return 0;
}

std::intptr_t TListBox::GetItemData(int index) const {
  const TListWidget* list = ListOf(*this);
  if (!ValidIndex(list, index)) return LB_ERR;
  return list->Lines().Data(index);
}

int TListBox::FindExactString(const char* text, int startIndex) const {
  const TListWidget* list = ListOf(*this);
  if (!list || list->count() == 0) return LB_ERR;
  const QString s = QStringFromCp1252(text ? text : "");
  const int n = list->count();
  const int first = startIndex < 0 || startIndex >= n ? 0 : startIndex + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    if (QString::compare(list->TextOf(i), s, Qt::CaseInsensitive) == 0) return i;
  }
  return LB_ERR;
}

int TListBox::GetSelIndex() const {
  const TListWidget* list = ListOf(*this);
  return list ? list->SelectedRow() : LB_ERR;
}

int TListBox::SetSelIndex(int index) {
  TListWidget* list = ListOf(*this);
  if (!list) return LB_ERR;
  const TListWidget::TProgramChange change(list);
  if (index < 0) {
    list->clearSelection();
    list->SetCurrentRow(-1);
    return 0;
  }
  if (index >= list->count()) return LB_ERR;
  list->SetCurrentRow(index);
  return 0;
}
