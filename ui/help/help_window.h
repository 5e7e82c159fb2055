#pragma once
// The help viewer: contents, keyword search and topic by context number.

#include "core/help/help_file.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

// One window serves every request (see HelpDesk); it stays open beside the main window.
class HelpWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int currentContext READ currentContext)
  public:
    explicit HelpWindow(QWidget* parent);

    // Takes a newly read file; the topic on show is shown again only by the next
    // request, so that no topic is laid out twice for one request.
    void setHelpFile(korvale::HelpFile file, const korvale::HelpFileStamp& stamp);
    const korvale::HelpFileStamp& helpFileStamp() const { return stamp_; }
    // The context of the topic on show, 0 before any topic was shown.
    int currentContext() const { return currentContext_; }

    void showContentsPage();
    void showKeywordPage(const QString& keyword);
    // False if the file has no such topic.
    bool showTopic(int context);
    // Shows the topic on show from the current file, or nothing if it has gone.
    void showCurrentTopic();

  private:
    bool renderTopic(int context);
    void fillKeywordList();
    void keywordChosen();
    void bringToFront();

    korvale::HelpFile file_;
    korvale::HelpFileStamp stamp_;
    std::vector<korvale::HelpKeyword> keywords_;
    int currentContext_ = 0;
    bool shownIsCurrent_ = true; // false while the browser shows a topic of a replaced file
    bool placed_ = false;        // beside the main window once; where the user puts it after that

    QTabWidget* tabs_;
    QListWidget* contentsList_;
    QLineEdit* keywordFilter_;
    QListWidget* keywordList_;
    QListWidget* keywordTopics_;
    QTextBrowser* browser_;
};
