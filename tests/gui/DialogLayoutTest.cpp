// Every dialog of both releases fits what it holds, as the program shows
// it: no control sticks out of its dialog, no text is cut, no two controls
// overlap, a control inside a group box clears its frame; and a dialog owned
// by the program's main window looks as it does alone (as corvan-render
// draws it).
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <array>
#include <functional>
#include <optional>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <memory>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "editor/BlockDialog.h"
#include "editor/BlockProperties.h"
#include "editor/LinkStatic.h"
#include "editor/ModuleFiles.h"
#include "editor/SubProgramDialogs.h"
#include "editor/TemplateDialogs.h"
#include "editor/TemplateLibrary.h"
#include "editor/ViewPrg.h"
#include "fieldview/MakeCar.h"
#include "fieldview/MapTemplateDialog.h"
#include "platform/ChineseTexts.h"
#include "platform/Folders.h"
#include "program/BlockKinds.h"
#include "program/Release.h"
#include "tests/support/TempFolder.h"
#include "toolchain/DevSelect.h"
#include "tools/corvan-render/FieldDialogCommand.h"

namespace {

QString NameOf(const QWidget* w) {
  const QString text = [w]() -> QString {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* link = qobject_cast<const CWWWStatic*>(w)) return link->text();
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) return box->title();
    return {};
  }();
  return QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(w->metaObject()->className()), text);
}

// The longest line of a text, in the widget's font.
int TextWidth(const QWidget* w, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString plain = line;
    plain.remove(QLatin1Char('&'));
    widest = std::max(widest, w->fontMetrics().horizontalAdvance(plain));
  }
  return widest;
}

QStyleOptionButton ButtonOption(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  return option;
}

// Where a control puts its text, in its own coordinates, and how wide that
// text is; nothing for a control without text.
struct TextPlace {
  QRect room;
  int width = 0;
};
std::optional<TextPlace> TextPlaceOf(const QWidget* w) {
  if (auto* box = qobject_cast<const QCheckBox*>(w); box && !box->text().isEmpty()) {
    const QStyleOptionButton option = ButtonOption(box);
    return TextPlace{w->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, w), TextWidth(w, box->text())};
  }
  if (auto* radio = qobject_cast<const QRadioButton*>(w); radio && !radio->text().isEmpty()) {
    const QStyleOptionButton option = ButtonOption(radio);
    return TextPlace{w->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, w),
                     TextWidth(w, radio->text())};
  }
  if (auto* button = qobject_cast<const QPushButton*>(w)) {
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return TextPlace{w->rect().adjusted(2, 0, -2, 0), TextWidth(w, button->text()) + icon};
  }
  if (auto* combo = qobject_cast<const QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, TextWidth(w, combo->itemText(i)));
    return TextPlace{w->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w),
                     widest};
  }
  if (auto* link = qobject_cast<const CWWWStatic*>(w)) return TextPlace{w->rect(), TextWidth(w, link->text())};
  if (auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull() &&
                                                     label->textFormat() != Qt::RichText &&
                                                     !Qt::mightBeRichText(label->text())) {
    return TextPlace{label->contentsRect(), TextWidth(w, label->text())};
  }
  return std::nullopt;
}

// The glyphs of a text drawn into `room` with `alignment`, line by line.
QRect TextInk(const QFontMetrics& metrics, const QRect& room, Qt::Alignment alignment, const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  const int height = static_cast<int>(lines.size()) * metrics.lineSpacing();
  int top = room.top();
  if (alignment & Qt::AlignVCenter) top = room.top() + (room.height() - height) / 2;
  if (alignment & Qt::AlignBottom) top = room.bottom() + 1 - height;
  QRect ink;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    line.remove(QLatin1Char('&'));
    const int width = metrics.horizontalAdvance(line);
    int left = room.left();
    if (alignment & Qt::AlignHCenter) left = room.left() + (room.width() - width) / 2;
    if (alignment & Qt::AlignRight) left = room.right() + 1 - width;
    const int baseline = top + static_cast<int>(i) * metrics.lineSpacing() + metrics.ascent();
    ink |= metrics.tightBoundingRect(line).translated(left, baseline);
  }
  return ink;
}

// What a control draws, in its parent: the glyphs (and the indicator) of a
// text control, the whole of any other. Controls grow to their font's
// height, so their rectangles may meet while what they draw does not.
QRect Ink(const QWidget* w) {
  QRect ink = w->rect();
  if (auto* box = qobject_cast<const QAbstractButton*>(w); box && !qobject_cast<const QPushButton*>(w)) {
    const QStyleOptionButton option = ButtonOption(box);
    const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
    ink = w->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, w);
    if (!box->text().isEmpty()) {
      const QRect room =
          w->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, w);
      ink |= TextInk(w->fontMetrics(), room, Qt::AlignLeft | Qt::AlignVCenter, box->text());
    }
  } else if (auto* label = qobject_cast<const QLabel*>(w); label && label->pixmap().isNull()) {
    ink = TextInk(w->fontMetrics(), label->contentsRect(), label->alignment(), label->text());
  } else if (auto* link = qobject_cast<const CWWWStatic*>(w)) {
    ink = TextInk(w->fontMetrics(), w->rect(), Qt::AlignCenter, link->text());
  }
  return ink.translated(w->pos());
}

// Where a group box's frame or a tab widget's pane leaves room for the
// controls laid over it, in its parent.
QRect Inside(const QWidget* frame) {
  if (auto* tabs = qobject_cast<const QTabWidget*>(frame)) {
    const QWidget* page = tabs->currentWidget();
    return QRect(page->mapTo(frame->parentWidget(), QPoint(0, 0)), page->size());
  }
  const QRect contents = frame->contentsRect();
  return QRect(frame->pos() + contents.topLeft(), contents.size()).adjusted(-1, -1, 1, 1);
}

QStringList LayoutFaults(QDialog& dialog) {
  dialog.show();
  QStringList faults;
  QList<QWidget*> controls;
  QList<QWidget*> frames;
  for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisibleTo(&dialog) || w->isWindow()) continue;
    if (!dialog.rect().contains(w->geometry())) faults << NameOf(w) + " sticks out of the dialog";
    if (qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w)) {
      frames << w;
      continue;
    }
    controls << w;
    if (const auto text = TextPlaceOf(w); text && text->room.width() < text->width) {
      faults << QStringLiteral("%1 has %2 px for %3 px of text").arg(NameOf(w)).arg(text->room.width()).arg(text->width);
    }
  }
  for (qsizetype i = 0; i < controls.size(); ++i) {
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      if (Ink(controls[i]).intersects(Ink(controls[j]))) {
        faults << NameOf(controls[i]) + " overlaps " + NameOf(controls[j]);
      }
    }
    for (const QWidget* frame : frames) {
      const QRect place = Ink(controls[i]);
      if (place.intersects(frame->geometry()) && !Inside(frame).contains(place)) {
        faults << NameOf(controls[i]) + " lies on the frame of " + NameOf(frame);
      }
    }
  }
  dialog.hide();
  return faults;
}

// Where a control's line of text runs, in its parent, as a band between
// the top and bottom of its line: a one-line label's line, a combo's or a
// one-line edit's field. Nothing for other controls and labels of several
// lines.
std::optional<std::pair<int, int>> TextLine(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->wordWrap() || !label->pixmap().isNull() || label->text().contains(QLatin1Char('\n')) ||
        label->text().isEmpty()) {
      return std::nullopt;
    }
    const QRect room = label->contentsRect();
    const int line = label->fontMetrics().height();
    int top = room.top();
    if (label->alignment() & Qt::AlignVCenter) top = room.top() + (room.height() - line) / 2;
    if (label->alignment() & Qt::AlignBottom) top = room.bottom() + 1 - line;
    return std::pair{w->y() + top, w->y() + top + line};
  }
  if (qobject_cast<const QComboBox*>(w) != nullptr || qobject_cast<const QLineEdit*>(w) != nullptr) {
    const int line = w->fontMetrics().height();
    const int top = w->y() + (w->height() - line) / 2;
    return std::pair{top, top + line};
  }
  return std::nullopt;
}

// A label beside a combo or a one-line edit on its row shares its line of
// text: their lines' middles lie at most a pixel apart.
QStringList RowFaults(QDialog& dialog) {
  dialog.show();
  QStringList faults;
  const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const QWidget* label : controls) {
    if (qobject_cast<const QLabel*>(label) == nullptr || !label->isVisibleTo(&dialog)) continue;
    const auto labelLine = TextLine(label);
    if (!labelLine) continue;
    for (const QWidget* field : controls) {
      if (field == label || qobject_cast<const QLabel*>(field) != nullptr || !field->isVisibleTo(&dialog)) continue;
      const auto fieldLine = TextLine(field);
      if (!fieldLine) continue;
      // Beside each other: a small gap across, their rectangles overlapping down.
      const int gap = std::max(field->x() - label->geometry().right(), label->x() - field->geometry().right());
      const bool beside = gap > 0 && gap < 24 && label->y() < field->geometry().bottom() &&
                          field->y() < label->geometry().bottom();
      const double apart =
          std::abs((labelLine->first + labelLine->second) - (fieldLine->first + fieldLine->second)) / 2.0;
      if (beside && apart > 1) {
        faults << QStringLiteral("%1 is %2 px off the line of %3").arg(NameOf(label)).arg(apart).arg(NameOf(field));
      }
    }
  }
  dialog.hide();
  return faults;
}

// What a control looks like as the user sees it.
QImage Look(QDialog& dialog) {
  dialog.show();
  QImage image = dialog.grab().toImage();
  dialog.hide();
  return image;
}

}  // namespace

class DialogLayoutTest : public QObject {
  Q_OBJECT

  using Check = std::function<void(QDialog&, const QString&)>;

  // Every dialog of the active release, each handed to `check`.
  void ForEveryDialog(const Check& check) {
    const QString release = ActiveRelease().release == Release::Earlier ? QStringLiteral("corvan13 ")
                                                                       : QStringLiteral("corvan15 ");
    for (std::int32_t kind = 0; kind <= 1000; ++kind) {
      if (!IsKnownBlockKind(kind)) continue;
      CBlock block(kind, 1, 0, 0, nullptr, nullptr);
      block.ApplyInsertionDefaults();
      if (std::unique_ptr<BlockDialog> dialog = CreateBlockDialog(block, owner_)) {
        check(*dialog, release + QStringLiteral("block kind %1").arg(kind));
      }
    }
    for (std::string_view name : kFieldDialogNames) {
      // The object dialog of a kind of each row layout, every tab of the add dialog.
      const std::vector<int> variants = name == "CModThing"   ? std::vector<int>{0, 1, 4, 16, 18, 24, 29, 31}
                                        : name == "CSetThing" ? std::vector<int>{0, 1, 2}
                                        : name == "CSetLight" ? std::vector<int>{0, 1}
                                                              : std::vector<int>{0};
      for (int n : variants) {
        FieldDialogSamples samples;
        std::unique_ptr<QDialog> dialog = MakeFieldDialog(name, n, samples);
        QVERIFY(dialog != nullptr);
        dialog->setParent(owner_, dialog->windowFlags());
        check(*dialog, release + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                           QStringLiteral(" %1").arg(n));
      }
    }
    ProgramList programs;
    programs.push_back(MakeEmptyProgram("主程序1"));
    programs.push_back(MakeEmptyProgram("子程序1"));
    TempFolder data;
    const TemplateLibrary library(data.path() / "template",
                                  QDir(ProgramFolder()).filePath(QStringLiteral("template")).toStdString(), "module",
                                  "zqfuntempl", kModuleTemplateFileKind);
    std::array<CSensorCollectInfo, kMaxMainPrograms> layouts{};
    for (auto& layout : layouts) layout.SetDefaults();
    RobotBuilderModel builder;
    builder.Open(&layouts, &programs);
    const std::pair<QString, std::function<std::unique_ptr<QDialog>()>> others[] = {
        {"CNewFunc", [&] { return std::make_unique<CNewFunc>(programs, owner_); }},
        {"CSubNameDlg", [&] { return std::make_unique<CSubNameDlg>(programs, QStringLiteral("子程序1"), owner_); }},
        {"CViewPrg", [&] { return std::make_unique<CViewPrg>(programs, owner_); }},
        {"CTemplateNameDlg", [&] { return std::make_unique<CTemplateNameDlg>(library, QStringLiteral("新的"), owner_); }},
        {"CTemplateBrowseDlg",
         [&] { return std::make_unique<CTemplateBrowseDlg>(library, TEMPLATE_IMAGE_MODULE, owner_); }},
        {"CSensorInfoDlg", [&] { return std::make_unique<CSensorInfoDlg>(builder, 0, owner_); }},
        {"CMapTemplateUseModeSelectDlg", [&] { return std::make_unique<CMapTemplateUseModeSelectDlg>(owner_); }},
        {"DevSelect", [&] { return std::make_unique<DevSelect>(1, owner_); }},
        {"CAboutDlg", [&] { return std::make_unique<CAboutDlg>(owner_); }},
    };
    for (const auto& [name, make] : others) check(*make(), release + name);
  }

  void CheckBothReleases(const Check& check) {
    for (Release release : {Release::Current, Release::Earlier}) {
      SetActiveRelease(release);
      ForEveryDialog(check);
    }
    SetActiveRelease(Release::Current);
  }

  CMainFrame* owner_ = nullptr;

 private slots:
  void initTestCase() {
    UseChineseLocale(*qApp);
    owner_ = new CMainFrame;
  }
  void cleanupTestCase() { delete owner_; }

  void everyDialogFitsWhatItHolds() {
    QStringList faults;
    CheckBothReleases([&](QDialog& dialog, const QString& name) {
      for (const QString& fault : LayoutFaults(dialog)) faults << name + ": " + fault;
    });
    for (const QString& fault : faults) qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
  }

  void labelsSitOnTheRowOfTheirField() {
    QStringList faults;
    CheckBothReleases([&](QDialog& dialog, const QString& name) {
      for (const QString& fault : RowFaults(dialog)) faults << name + ": " + fault;
    });
    for (const QString& fault : faults) qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
  }

  // The main window's light dialog background reaches every dialog it owns
  // without drawing it unlike the same dialog alone (a style sheet there
  // took the underline off the block dialogs' variable link).
  void aDialogInTheProgramLooksAsItDoesAlone() {
    CBlock condition(BLOCK_IF, 1, 0, 0, nullptr, nullptr);
    condition.ApplyInsertionDefaults();
    const QImage owned = Look(*CreateBlockDialog(condition, owner_));
    const QImage alone = Look(*CreateBlockDialog(condition, nullptr));
    QCOMPARE(owned, alone);
    QCOMPARE(alone.pixelColor(1, 1), QColor(CMainFrame::kDialogBackground));
  }
};

QTEST_MAIN(DialogLayoutTest)
#include "DialogLayoutTest.moc"
