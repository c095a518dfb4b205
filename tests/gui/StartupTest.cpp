#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QPainter>
#include <QtTest>
#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/MainFrame.h"
#include "editor/QtBlockClipboard.h"
#include "platform/ChineseTexts.h"
#include "platform/DeferredStyleIcons.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/FontDatabaseWarmUp.h"
#include "platform/FontFamilies.h"
#include "platform/HeapWarmUp.h"
#include "platform/XlibLocaleWarmUp.h"
#include "program/Release.h"

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // First, while nothing in the process has used a font: Qt's font database
  // filled on a thread while the main thread measures text, as at the
  // program's start, gives the font and widths that a thread of fresh font
  // caches finds in the filled database.
  void textMeasuredWhileTheFontDatabaseFillsOnAThread() {
    const QString text = QStringLiteral("就绪 文件(F) Ready");
    const QFont font = QGuiApplication::font();
    FontDatabaseWarmUp database;
    const QString familyDuring = QFontInfo(font).family();
    const qreal widthDuring = QFontMetricsF(font).horizontalAdvance(text);
    database.Finish();
    QString familyAfter;
    qreal widthAfter = 0;
    std::thread([&] {
      familyAfter = QFontInfo(font).family();
      widthAfter = QFontMetricsF(font).horizontalAdvance(text);
    }).join();
    QCOMPARE(familyDuring, familyAfter);
    QCOMPARE(widthDuring, widthAfter);
  }

  void titleFollowsRelease_data() {
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("title");
    QTest::newRow("current") << int(Release::Current) << QString("CorvanVX15.0.0");
    QTest::newRow("earlier") << int(Release::Earlier) << QString("CorvanVX13.4.0");
  }

  void titleFollowsRelease() {
    QFETCH(int, release);
    QFETCH(QString, title);
    ScopedRelease scoped(static_cast<Release>(release));
    CMainFrame frame;
    frame.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.windowTitle(), title);
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
  }

  // Printing and the three-dimensional view's OpenGL come from modules
  // loaded on first use: a shown main window has loaded neither library.
  void aShownWindowHasNoPrintOrOpenGlSupportLoaded() {
    CMainFrame frame;
    frame.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt6Widgets.so"));
    QVERIFY(!mapped.contains("libQt6PrintSupport.so"));
    QVERIFY(!mapped.contains("libQt6OpenGL.so"));
  }

  // The style's icons are read when drawn, and are then the default
  // style's own, pixel for pixel, in every size and state asked.
  void deferredStyleIconsAreTheDefaultStylesOwn_data() {
    QTest::addColumn<int>("icon");
    QTest::newRow("menu bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("window menu") << int(QStyle::SP_TitleBarMenuButton);
    QTest::newRow("window close") << int(QStyle::SP_TitleBarCloseButton);
    QTest::newRow("warning") << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("dialog ok") << int(QStyle::SP_DialogOkButton);
    QTest::newRow("arrow up") << int(QStyle::SP_ArrowUp);
  }

  void deferredStyleIconsAreTheDefaultStylesOwn() {
    QFETCH(int, icon);
    const auto kind = static_cast<QStyle::StandardPixmap>(icon);
    DeferredIconStyle deferred;
    const QIcon own = deferred.baseStyle()->standardIcon(kind);
    const QIcon later = deferred.standardIcon(kind);
    QCOMPARE(later.isNull(), own.isNull());
    QCOMPARE(later.availableSizes(), own.availableSizes());
    for (const int side : {16, 24, 32, 64}) {
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        const QSize size(side, side);
        QCOMPARE(later.actualSize(size, mode), own.actualSize(size, mode));
        QCOMPARE(later.pixmap(size, mode).toImage(), own.pixmap(size, mode).toImage());
      }
    }
    QImage painted(40, 40, QImage::Format_ARGB32_Premultiplied);
    QImage expected = painted;
    for (QImage* image : {&painted, &expected}) image->fill(Qt::white);
    {
      QPainter painter(&painted);
      later.paint(&painter, QRect(2, 3, 32, 30));
    }
    {
      QPainter painter(&expected);
      own.paint(&painter, QRect(2, 3, 32, 30));
    }
    QCOMPARE(painted, expected);
  }

  // Chinese characters in the application font are Simplified Chinese
  // glyphs, in every locale; Latin letters keep the application's family.
  void chineseTextTakesSimplifiedChineseGlyphs() {
    const QFont saved = QGuiApplication::font();
    QFont named = saved;
    named.setFamilies({QFontInfo(saved).family()});
    QGuiApplication::setFont(named);
    UseSimplifiedChineseGlyphs();
    UseSimplifiedChineseGlyphs();
    const QFont font = QGuiApplication::font();
    QGuiApplication::setFont(saved);
    QCOMPARE(font.families(), QStringList({named.families().first(), QStringLiteral("Noto Sans CJK SC")}));
    QTextLayout layout(QStringLiteral("就绪 Ready"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList used;
    for (const QGlyphRun& run : layout.glyphRuns()) used << run.rawFont().familyName();
    QVERIFY2(used.contains(QStringLiteral("Noto Sans CJK SC")), qPrintable(used.join(", ")));
    QVERIFY2(used.contains(named.families().first()), qPrintable(used.join(", ")));
    for (const QString& family : used) QVERIFY2(!family.contains(QStringLiteral(" JP")), qPrintable(family));
    // A generic name is left alone: behind it Qt would skip to the second
    // family for the Latin letters too.
    QFont generic = saved;
    generic.setFamilies({QStringLiteral("Sans Serif")});
    QGuiApplication::setFont(generic);
    UseSimplifiedChineseGlyphs();
    const QStringList kept = QGuiApplication::font().families();
    QGuiApplication::setFont(saved);
    QCOMPARE(kept, generic.families());
  }

  // Where the application font is Qt's generic "Sans Serif", the family
  // fontconfig resolves it to is named instead: the very same font, upright
  // and italic, regular and bold, for Latin and Chinese text alike.
  void theGenericFamilyIsNamedForTheSameFont() {
    const QFont saved = QGuiApplication::font();
    QFont generic = saved;
    generic.setFamilies({QStringLiteral("Sans Serif")});
    QGuiApplication::setFont(generic);
    FontConfigWarmUp fonts;
    fonts.Finish();
    fonts.NameTheGenericFamily();
    const QFont named = QGuiApplication::font();
    QGuiApplication::setFont(saved);
    QVERIFY(named.families() != generic.families());
    const QString text = QStringLiteral("就绪 文件(F) AVAT pdf阅读器。");
    for (const bool bold : {false, true}) {
      for (const bool italic : {false, true}) {
        QFont was = generic;
        QFont now = named;
        for (QFont* font : {&was, &now}) {
          font->setBold(bold);
          font->setItalic(italic);
        }
        const QByteArray name = QByteArray("bold ") + (bold ? "yes" : "no") + ", italic " + (italic ? "yes" : "no");
        QVERIFY2(QFontInfo(now).family() == QFontInfo(was).family(), name);
        QVERIFY2(QFontInfo(now).styleName() == QFontInfo(was).styleName(), name);
        QVERIFY2(QFontMetricsF(now).horizontalAdvance(text) == QFontMetricsF(was).horizontalAdvance(text), name);
        QImage drawn(240, 30, QImage::Format_ARGB32_Premultiplied);
        QImage expected = drawn;
        for (auto [image, font] : {std::pair{&drawn, &now}, std::pair{&expected, &was}}) {
          image->fill(Qt::white);
          QPainter painter(image);
          painter.setFont(*font);
          painter.drawText(QPointF(2, 20), text);
        }
        QVERIFY2(drawn == expected, name);
      }
    }
  }

  // A family whose substitution the font thread ran ahead is found or not
  // as Qt finds it: installed, generic, in capitals, in small letters (which
  // Qt changes first), an alias, a foundry, a name nobody has.
  void familiesCheckedAheadAreFoundAsQtFindsThem() {
    const QStringList names = {QFontInfo(QGuiApplication::font()).family(),
                               QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("微软雅黑"),
                               QStringLiteral("Sans Serif"),
                               QStringLiteral("Monospace"),
                               QStringLiteral("DEJAVU SANS"),
                               QStringLiteral("dejavu sans mono"),
                               QStringLiteral("Noto Sans CJK SC [Nobody]"),
                               QStringLiteral("No Such Family")};
    std::vector<std::string> checked;
    for (const QString& name : names) checked.push_back(name.toStdString());
    FontConfigWarmUp fonts(checked);
    fonts.Finish();
    for (const QString& name : names) QVERIFY2(HasFontFamily(name) == QFontDatabase::hasFamily(name), qPrintable(name));
    // Qt files every font fontconfig lists under its first family name, so
    // such a name is answered without Qt's database.
    const QStringList qtFamilies = QFontDatabase::families();
    const std::vector<std::string> firstNames = FirstFamilyNamesOfFonts();
    QVERIFY(!firstNames.empty());
    for (const std::string& first : firstNames) {
      const QString name = QString::fromStdString(first);
      const bool listed = std::any_of(qtFamilies.begin(), qtFamilies.end(), [&](const QString& family) {
        return family.compare(name, Qt::CaseInsensitive) == 0 ||
               family.startsWith(name + QStringLiteral(" ["), Qt::CaseInsensitive);
      });
      QVERIFY2(listed, first.c_str());
      QVERIFY(IsFirstFamilyNameOfAFont(name.toUpper(), firstNames));
    }
    QVERIFY(!IsFirstFamilyNameOfAFont(QStringLiteral("No Such Family"), firstNames));
    // The kept substitution is what is looked for.
    KeepFamilySubstitute(QStringLiteral("Kept Name"), QFontInfo(QGuiApplication::font()).family());
    QVERIFY(HasFontFamily(QStringLiteral("Kept Name")));
    KeepFamilySubstitute(QStringLiteral("Kept Name"), QStringLiteral("No Such Family"));
    QVERIFY(!HasFontFamily(QStringLiteral("Kept Name")));
    KeepFamilySubstitute(QStringLiteral("Kept Name"), QFontInfo(QGuiApplication::font()).family(), true);
    QVERIFY(HasFontFamily(QStringLiteral("Kept Name")));
  }

  // What the main thread allocates while the heap is warmed keeps what it
  // was given; once finished, the heap it held can be given back.
  void heapWarmUpKeepsAllocationsAndLetsTheHeapGo() {
    if (mallinfo2().arena == 0) QSKIP("no heap of the system's allocator here");
    std::size_t heapWhileWarmed = 0;
    {
      HeapWarmUp heap;
      std::vector<std::vector<unsigned char>> blocks;
      for (std::size_t i = 0; i < 48; ++i) blocks.emplace_back(4096 + i * 4000, static_cast<unsigned char>(i));
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        QVERIFY(std::all_of(blocks[i].begin(), blocks[i].end(), [i](unsigned char byte) { return byte == i; }));
      }
      blocks.clear();
      malloc_trim(0);
      heapWhileWarmed = mallinfo2().arena;
      heap.Finish();
    }
    malloc_trim(0);
    QVERIFY(mallinfo2().arena + (std::size_t{1} << 20) < heapWhileWarmed);
  }

  // Xlib's data for the locale is read on a thread while another asks for
  // it too; the process keeps the locale the application object took,
  // whose data the display connection asks for.
  void xlibLocaleIsReadAheadForTheApplicationsLocale() {
    const QByteArray taken = std::setlocale(LC_ALL, nullptr);
    XlibLocaleWarmUp first;
    XlibLocaleWarmUp alongside;
    first.Finish();
    alongside.Finish();
    QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), taken);
  }

  // The desktop clipboard is first asked once a window of the program is on
  // screen: before that nothing can be pasted.
  void blockClipboardIsAskedOnceAWindowShows() {
    QtBlockClipboard clipboard;
    QVERIFY(clipboard.SetData("CorvanTestFormat", {1, 2, 3}));
    QVERIFY(!clipboard.HasFormat("CorvanTestFormat"));
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(clipboard.HasFormat("CorvanTestFormat"));
    QVERIFY(!clipboard.HasFormat("CorvanOtherFormat"));
    window.hide();
    QVERIFY(!clipboard.HasFormat("CorvanTestFormat"));
  }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
