#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <initializer_list>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The bar that narrows the list: words to find, a group and a topic to keep, how many rows
// that leaves and a close button. It only reports what the user asks; the window applies it. Escape
// anywhere in the bar closes it and Enter does nothing: neither reaches the window.
// Where one line would leave the field too little room to type, the group, the topic and
// the count go to a second line, and where that is too narrow too, the topic to a third:
// its height then follows its width.
class CFilterBar final : public QWidget {
    Q_OBJECT
public:
    // groups: the names of the groups after "All groups", in the order of the combo box.
    CFilterBar(const QStringList& groups, QWidget* parent = nullptr);

    QString Text() const;
    // 0: all groups; else 1 + the group's place in the list given at construction.
    int GroupChoice() const;

    // The rows of each group in the list, in the order given at construction, and all rows.
    void SetCounts(const QList<int>& perGroup, int total);
    // 0: all topics; else 1 + the topic's place in the last list given to SetTopics.
    int TopicChoice() const;
    // The list's topics in their order with their rows, and all rows. The chosen topic stays
    // chosen where the new list has it by name; else all topics are. Reports no change:
    // the caller reads TopicChoice() next.
    void SetTopics(const QStringList& topics, const QList<int>& counts, int total);
    // "48 of 351 shown".
    void SetShown(int shown, int total);

    // Opens the bar if closed and puts the keyboard focus in its field.
    void OpenAndFocus();
    // Closes the bar, empties the field and chooses all groups again.
    void CloseAndReset();

    QLineEdit* Field() const { return m_field; }
    QComboBox* GroupBox() const { return m_groups; }
    QComboBox* TopicBox() const { return m_topics; }
    QLabel* ShownLabel() const { return m_shown; }
    QToolButton* CloseButton() const { return m_close; }

    // One line where everything fits, else two or three.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The words, the group or the topic changed, or the bar closed.
    void filterChanged();
    // The bar closed; hadFocus: the keyboard focus was in it, and needs a new place.
    void closed(bool hadFocus);

private:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The close button's cross, in the palette's colour.
    void DrawCloseCross();

    int LineWidth(std::initializer_list<QWidget*> parts) const;
    // The narrowest width at which everything fits on one line, and on two.
    int OneLineWidth() const;
    int TwoLineWidth() const;
    int LinesFor(int width) const;
    void Arrange(int lines);
    // The label, field, label, group box, label, topic box, count and close button, in
    // their order.
    std::array<QWidget*, 8> Parts() const;
    // The count never changes width while the user types, nor does the field therefore.
    void HoldShownWidth(int total);

    QStringList m_groupNames;
    QStringList m_topicNames;
    QBoxLayout* m_firstLine = nullptr;
    QBoxLayout* m_secondLine = nullptr;
    QBoxLayout* m_thirdLine = nullptr;
    QLabel* m_filterLabel = nullptr;
    QLabel* m_groupLabel = nullptr;
    int m_lines = 1;
    QLineEdit* m_field = nullptr;
    QComboBox* m_groups = nullptr;
    QLabel* m_topicLabel = nullptr;
    QComboBox* m_topics = nullptr;
    QLabel* m_shown = nullptr;
    QToolButton* m_close = nullptr;
};
