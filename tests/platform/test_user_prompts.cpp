// The real message boxes show what they quote as it is: keywords, phrases and file names
// are never markup.
#include "platform/IUserPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestUserPrompts : public QObject {
    Q_OBJECT
private slots:
    void textIsPlain_data();
    void textIsPlain();
};

void TestUserPrompts::textIsPlain_data() {
    QTest::addColumn<bool>("question");
    QTest::newRow("a message") << false;
    QTest::newRow("replace a file?") << true;
}

void TestUserPrompts::textIsPlain() {
    QFETCH(bool, question);
    const QString quoted = QStringLiteral("<b>red</b><br>apple");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // The box is modal: look at it once it is up, then close it.
    QTimer::singleShot(50, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        format = box->textFormat();
        box->reject();
    });
    CQtUserPrompts prompts;
    if (question)
        prompts.ConfirmReplace(nullptr, "/tmp/" + quoted + ".txt");
    else
        prompts.ShowMessage(nullptr, quoted, IUserPrompts::Icon::Warning);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY2(shown.contains(quoted), qPrintable(shown));
}

QTEST_MAIN(TestUserPrompts)
#include "test_user_prompts.moc"
