#pragma once
// Where the program's help requests go: contents, keyword search and topic by
// context number, all shown in one help window beside the owner's window.

#include <QObject>
#include <QPointer>
#include <QString>

class HelpWindow;
class QWidget;

class HelpDesk : public QObject {
    Q_OBJECT
  public:
    // `helpFile` is the file every request reads; `owner` owns the help window and the error boxes.
    HelpDesk(QString helpFile, QWidget* owner);

    void showContents();
    void showKeywordSearch(const QString& keyword);
    void showContext(int context);

    const QString& helpFile() const { return helpFile_; }

  private:
    HelpWindow* prepareWindow();
    void complain(const QString& text);

    QString helpFile_;
    QWidget* owner_;
    QPointer<HelpWindow> window_;
};
