#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// How far an expansion is: a line of text, a bar of requests done and Cancel, over the
// main window. Unlike QProgressDialog it never runs the event loop itself, so an
// expansion's end can never arrive while it is updating.
class CExpandProgressDlg final : public QDialog {
    Q_OBJECT
public:
    // market: the language and region codes the requests carry ("de, DE"); empty for the
    // service's own choice, which the text then leaves out.
    CExpandProgressDlg(const QString& keyword, int requests, QWidget* owner,
                       const QString& market = {});

    void SetProgress(int requestsDone, int keywords);
    // One engine of several stopped: a line of its own says which and why.
    void NoteEngineStopped(const QString& reason);
    QString StopsText() const;

    QString LabelText() const;
    QLabel* Label() const { return m_label; }
    int Value() const;
    int Maximum() const;
    QPushButton* CancelButton() const { return m_cancel; }

signals:
    // Cancel, Escape or the close box.
    void canceled();

private:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    // The label's text for the counts, with the keyword elided in the middle to fit.
    void ShowProgress();
    QString Text(const QString& keyword, int requestsDone, int keywords) const;

    QString m_keyword;
    QString m_market;
    int m_requestsDone = 0;
    int m_keywords = 0;
    QLabel* m_label = nullptr;
    QLabel* m_stops = nullptr; // hidden until an engine stops
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};
