// The user guide as shipped in data/help: every page and anchor the help topics point at exists,
// and every local link, stylesheet and picture of the guide resolves.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "HelpTopics.h"

class HelpGuideTest : public QObject {
  Q_OBJECT
  const QDir guide_{QStringLiteral(QB_GUIDE_DIR)};

  QString Text(const QString& page) const {
    QFile f(guide_.filePath(page));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The targets a page offers to links: its id and name attributes.
  QSet<QString> Anchors(const QString& page) const {
    static const QRegularExpression re(QStringLiteral("\\s(?:id|name)\\s*=\\s*\"([^\"]+)\""));
    QSet<QString> out;
    for (const QRegularExpressionMatch& m : re.globalMatch(Text(page))) out.insert(m.captured(1));
    return out;
  }

 private slots:
  void topicTableFindsItsPagesAndAnchors() {
    // Every help context the table knows, as (page, anchor) pairs; contexts run below 40000, and
    // the reports dialog's six-digit ones.
    QSet<QString> targets;
    for (int context = 0; context < 181000; context = context == 39999 ? 180000 : context + 1) {
      const THelpTarget t = HelpTarget(context);
      targets.insert(t.Page + QLatin1Char('#') + t.Anchor);
    }
    QVERIFY(targets.size() > 10);
    for (const QString& target : std::as_const(targets)) {
      const QString page = target.section(QLatin1Char('#'), 0, 0), anchor = target.section(QLatin1Char('#'), 1);
      QVERIFY2(guide_.exists(page), qPrintable(QStringLiteral("missing page ") + page));
      if (!anchor.isEmpty()) QVERIFY2(Anchors(page).contains(anchor), qPrintable(QStringLiteral("missing anchor ") + target));
    }
  }

  void localLinksAndPicturesResolve() {
    static const QRegularExpression ref(QStringLiteral("\\s(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    const QStringList pages = guide_.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    QSet<QString> linkedFromIndex;
    for (const QString& page : pages) {
      for (const QRegularExpressionMatch& m : ref.globalMatch(Text(page))) {
        const QString link = m.captured(1);
        if (link.contains(QLatin1Char(':'))) continue;  // another site, mail
        const QString where = page + QStringLiteral(": ") + link;
        QString file = link.section(QLatin1Char('#'), 0, 0);
        const QString anchor = link.section(QLatin1Char('#'), 1);
        if (file.isEmpty()) file = page;
        QVERIFY2(!file.contains(QStringLiteral("..")) && guide_.exists(file), qPrintable(QStringLiteral("broken link ") + where));
        if (!anchor.isEmpty()) QVERIFY2(Anchors(file).contains(anchor), qPrintable(QStringLiteral("missing anchor ") + where));
        if (page == QStringLiteral("index.html")) linkedFromIndex.insert(file);
      }
    }
    // The contents page reaches every page of the guide.
    for (const QString& page : pages)
      if (page != QStringLiteral("index.html"))
        QVERIFY2(linkedFromIndex.contains(page), qPrintable(QStringLiteral("not in the contents: ") + page));
  }
};

QTEST_GUILESS_MAIN(HelpGuideTest)
#include "HelpGuideTest.moc"
