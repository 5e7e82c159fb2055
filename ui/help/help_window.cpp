#include "ui/help/help_window.h"

#include "core/help/help_layout.h"
#include "core/pages/controls.h"

#include "ui/control_rows.h"
#include "ui/fonts.h"
#include "ui/window_placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A link to context 12 is written as topic:12; the anchorClicked handler checks the scheme and
// reads 12 back from the URL's path.
const QString LinkScheme = QStringLiteral("topic");

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString TopicHtml(const korvale::HelpFile& file, const korvale::HelpTopic& topic) {
    QString html = QStringLiteral("<h3>%1</h3>\n").arg(FromUtf8(topic.title).toHtmlEscaped());
    for (const korvale::HelpParagraph& paragraph : korvale::HelpTopicBlocks(file, topic)) {
        html += QStringLiteral("<p>");
        for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
            const korvale::HelpLine& line = paragraph.lines[i];
            if (i > 0)
                html += QStringLiteral("<br>\n");
            if (line.heading)
                html += QStringLiteral("<b>");
            for (const korvale::HelpSpan& span : line.spans) {
                // Escaped so that < or & in the help text reads as written. In a link it is the
                // last argument filled in, since a later arg call would take a %1 inside the text
                // for a placeholder.
                const QString text = FromUtf8(span.text).toHtmlEscaped();
                if (span.link != 0)
                    html +=
                        QStringLiteral("<a href=\"%1:%2\">%3</a>").arg(LinkScheme).arg(span.link).arg(text);
                else
                    html += text;
            }
            if (line.heading)
                html += QStringLiteral("</b>");
        }
        html += QStringLiteral("</p>\n");
    }
    return html;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    TakeRow(this, "helpWindow");
    setFont(PGothicFont(12));
    resize(600, 420);

    tabs_ = new QTabWidget;
    tabs_->setObjectName("helpTabs");

    contentsList_ = new QListWidget;
    // One row height for all: the view then need not measure every row of a long list.
    contentsList_->setUniformItemSizes(true);
    contentsList_->setObjectName("helpContentsList");
    tabs_->addTab(contentsList_, RowText("helpContentsTab"));

    auto* search = new QWidget;
    auto* searchLayout = new QVBoxLayout(search);
    auto* filterLabel = new QLabel;
    TakeRow(filterLabel, "helpKeywordCaption");
    keywordFilter_ = new QLineEdit;
    TakeRow(keywordFilter_, "helpKeywordFilter");
    filterLabel->setBuddy(keywordFilter_);
    keywordList_ = new QListWidget;
    keywordList_->setUniformItemSizes(true);
    TakeRow(keywordList_, "helpKeywordList");
    auto* topicsLabel = new QLabel;
    TakeRow(topicsLabel, "helpTopicsCaption");
    keywordTopics_ = new QListWidget;
    TakeRow(keywordTopics_, "helpTopicList");
    keywordTopics_->setMaximumHeight(90);
    topicsLabel->setBuddy(keywordTopics_);
    searchLayout->addWidget(filterLabel);
    searchLayout->addWidget(keywordFilter_);
    searchLayout->addWidget(keywordList_, 1);
    searchLayout->addWidget(topicsLabel);
    searchLayout->addWidget(keywordTopics_);
    tabs_->addTab(search, RowText("helpKeywordTab"));

    browser_ = new QTextBrowser;
    browser_->setObjectName("helpBrowser");
    browser_->setOpenLinks(false);
    browser_->setFont(PGothicFont(13));

    auto* splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 410});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    auto showItem = [this](QListWidgetItem* item) {
        if (item)
            showTopic(item->data(Qt::UserRole).toInt());
    };
    // The contents list holds the topics in file order.
    auto showRow = [this](QListWidgetItem* item) {
        const int row = item ? contentsList_->row(item) : -1;
        if (row >= 0 && static_cast<std::size_t>(row) < file_.topics.size())
            showTopic(file_.topics[static_cast<std::size_t>(row)].context);
    };
    connect(contentsList_, &QListWidget::itemActivated, this, showRow);
    connect(contentsList_, &QListWidget::itemClicked, this, showRow);
    connect(keywordTopics_, &QListWidget::itemActivated, this, showItem);
    connect(keywordTopics_, &QListWidget::itemClicked, this, showItem);
    connect(keywordFilter_, &QLineEdit::textChanged, this, &HelpWindow::fillKeywordList);
    connect(keywordFilter_, &QLineEdit::returnPressed, this, [this, showItem] {
        if (keywordTopics_->count() > 0)
            showItem(keywordTopics_->item(0));
    });
    connect(keywordList_, &QListWidget::currentItemChanged, this, &HelpWindow::keywordChosen);
    connect(keywordList_, &QListWidget::itemActivated, this, [this, showItem] {
        if (keywordTopics_->count() > 0)
            showItem(keywordTopics_->item(0));
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == LinkScheme)
            showTopic(url.path().toInt());
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// currentContext_ is kept, so that showCurrentTopic can look for the same number in the new file.
// keywords_ is replaced before its list is filled, because fillKeywordList and keywordChosen look
// keywords up by row.
void HelpWindow::setHelpFile(korvale::HelpFile file, const korvale::HelpFileStamp& stamp) {
    file_ = std::move(file);
    stamp_ = stamp;
    keywords_ = file_.KeywordIndex();

    // Filled in one insertion each: an item at a time costs the view a round of
    // bookkeeping per item, which a file of many topics or keywords feels.
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(file_.topics.size()));
    for (const korvale::HelpTopic& topic : file_.topics)
        titles << FromUtf8(topic.title);
    contentsList_->clear();
    contentsList_->addItems(titles);
    QStringList keywords;
    keywords.reserve(static_cast<qsizetype>(keywords_.size()));
    for (const korvale::HelpKeyword& keyword : keywords_)
        keywords << FromUtf8(keyword.keyword);
    keywordList_->clear();
    keywordList_->addItems(keywords);
    fillKeywordList();

    // What is on show comes from the old file: the request that brought the new
    // file shows a topic of it, or the same one again (showCurrentTopic).
    shownIsCurrent_ = false;
}

void HelpWindow::showCurrentTopic() {
    if (shownIsCurrent_)
        return;
    if (!renderTopic(currentContext_)) {
        currentContext_ = 0;
        browser_->clear();
        setWindowTitle(QString::fromStdString(korvale::HelpWindowTitle({})));
        shownIsCurrent_ = true;
    }
}

void HelpWindow::showContentsPage() {
    // The page numbers follow the order of the addTab calls in the constructor: 0 is the contents,
    // 1 the keywords.
    tabs_->setCurrentIndex(0);
    bringToFront();
    contentsList_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::showKeywordPage(const QString& keyword) {
    tabs_->setCurrentIndex(1);
    keywordFilter_->setText(keyword);
    // A changed text has already refilled the list through textChanged; this call covers a text
    // equal to the old one, for which no signal comes.
    fillKeywordList();
    bringToFront();
    keywordFilter_->setFocus(Qt::OtherFocusReason);
    keywordFilter_->selectAll();
}

// For an unknown context it returns false before anything changes: the page stays and the window
// is not brought forward, which leaves the answer to the caller.
bool HelpWindow::showTopic(int context) {
    if (!renderTopic(context))
        return false;
    bringToFront();
    return true;
}

bool HelpWindow::renderTopic(int context) {
    const korvale::HelpTopic* topic = file_.Find(context);
    if (!topic)
        return false;
    if (shownIsCurrent_ && context == currentContext_) {
        // Already on show: back to its top, as a fresh page would be, without laying it out again.
        browser_->verticalScrollBar()->setValue(0);
        return true;
    }
    currentContext_ = context;
    shownIsCurrent_ = true;
    browser_->setHtml(TopicHtml(file_, *topic));
    setWindowTitle(FromUtf8(korvale::HelpWindowTitle(topic->title)));
    // The contents list holds the topics in file order.
    const int row = static_cast<int>(topic - file_.topics.data());
    if (QListWidgetItem* item = contentsList_->item(row)) {
        const QSignalBlocker quiet(contentsList_);
        contentsList_->setCurrentItem(item);
    }
    return true;
}

// Rows are hidden rather than removed, so that a row number stays a valid index into keywords_
// whatever is typed.
void HelpWindow::fillKeywordList() {
    // Keywords that hold the typed text stay listed; the first of them is
    // chosen, as a reader who types a keyword expects to land on it.
    const std::string typed = keywordFilter_->text().toStdString();
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < keywordList_->count(); ++row) {
        QListWidgetItem* item = keywordList_->item(row);
        const bool match =
            static_cast<std::size_t>(row) < keywords_.size() &&
            korvale::HelpKeywordMatches(keywords_[static_cast<std::size_t>(row)].keyword, typed);
        // True only when the row's state has to change: a hidden row that matches, or a visible
        // one that does not. Rows already right are left alone.
        if (item->isHidden() == match)
            item->setHidden(!match);
        if (match && !first)
            first = item;
    }
    // Blank text chooses no keyword, even though rows may be listed.
    if (keywordFilter_->text().trimmed().isEmpty() || !first) {
        keywordList_->setCurrentItem(nullptr);
        keywordList_->clearSelection();
        // Cleared here as well, because no signal reaches keywordChosen when there was no current
        // keyword before.
        keywordTopics_->clear();
    } else {
        // A change of current item runs keywordChosen, which fills the topic list; if the item was
        // current already, its topics simply stay.
        keywordList_->setCurrentItem(first);
    }
}

// Also runs when the current keyword becomes none, which leaves the topic list empty.
void HelpWindow::keywordChosen() {
    keywordTopics_->clear();
    QListWidgetItem* chosen = keywordList_->currentItem();
    if (!chosen)
        return;
    const int row = keywordList_->row(chosen);
    if (row < 0 || static_cast<std::size_t>(row) >= keywords_.size())
        return;
    // Contexts the file has no topic for are left out, so each listed row had a topic to open when
    // it was added.
    for (int context : keywords_[static_cast<std::size_t>(row)].contexts)
        if (const korvale::HelpTopic* topic = file_.Find(context)) {
            auto* item = new QListWidgetItem(FromUtf8(topic->title), keywordTopics_);
            item->setData(Qt::UserRole, context);
        }
    // This only marks the first topic; opening it takes a click, an activation or Return in the
    // filter.
    if (keywordTopics_->count() > 0)
        keywordTopics_->setCurrentRow(0);
}

void HelpWindow::bringToFront() {
    // Placed beside the parent only the first time, before it is shown, so that later requests
    // leave the window where the user has moved it.
    if (!placed_) {
        placed_ = true;
        MoveBeside(this, parentWidget());
    }
    show();
    raise();
    activateWindow();
}
