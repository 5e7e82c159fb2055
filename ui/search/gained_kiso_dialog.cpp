#include "ui/search/gained_kiso_dialog.h"

#include "core/pages/observation_fields.h"
#include "ui/error_box.h"
#include "ui/help_context.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GainedKisoDialog::GainedKisoDialog(const QString& row, std::function<korvale::DefeatListSum()> defeatTotals,
                                   QWidget* parent)
    : QDialog(parent), row_(row), defeatTotals_(std::move(defeatTotals)) {
    setObjectName("gainedKisoDialog");
    setWindowTitle(QString::fromUtf8(korvale::ControlNamed("gainedKisoDialog").text));
    SetHelpContext(this, korvale::HelpContext::ProgramCheckPage);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QString::fromUtf8(korvale::ControlNamed("gainedKisoHint").text), this);
    hint->setObjectName("gainedKisoHint");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const korvale::GainedTexts texts = korvale::GainedTextsOfRow(row.toStdString());
    static constexpr const char* Names[] = {"gainedHPEdit", "gainedATEdit", "gainedDFEdit", "gainedSPEdit",
                                            "gainedAGEdit"};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* edit = new QLineEdit(QString::fromStdString(texts[i]), this);
        edit->setObjectName(Names[i]);
        edit->setMaxLength(korvale::GainedFieldGroup().bufferSize - 1);
        edit->setAccessibleName(QString::fromStdString(korvale::GainedFieldName(static_cast<int>(i))));
        form->addRow(QString::fromUtf8(korvale::GainedFieldLabel(static_cast<int>(i))), edit);
        fields_[i] = edit;
    }
    auto* fill = new QPushButton(QString::fromUtf8(korvale::ControlNamed("gainedFromDefeatListButton").text), this);
    fill->setObjectName("gainedFromDefeatListButton");
    fill->setAutoDefault(false);
    connect(fill, &QPushButton::clicked, this, &GainedKisoDialog::fillFromDefeatList);
    layout->addWidget(fill);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("gainedKisoButtons");
    // Enter in a field accepts, as in the main window's dialogs.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &GainedKisoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GainedKisoDialog::reject);
    layout->addWidget(buttons);
}

void GainedKisoDialog::fillFromDefeatList() {
    const korvale::DefeatListSum sum = defeatTotals_ ? defeatTotals_() : korvale::DefeatListSum{};
    const korvale::GainedTexts texts = korvale::GainedTextsOfTotals(sum.totals);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(QString::fromStdString(texts[i]));
    // Rows of species the table lacks are not in what was filled in: said so.
    if (!sum.message.empty())
        ShowWarning(QString::fromStdString(sum.message), this);
}

void GainedKisoDialog::accept() {
    korvale::GainedTexts texts;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        texts[i] = fields_[i]->text().toStdString();
    const korvale::ObservationRowResult result = korvale::ObservationRowWithGained(row_.toStdString(), texts);
    if (result.fault) {
        ShowWarning(QString::fromStdString(result.fault->message), this);
        QLineEdit* field = fields_[static_cast<std::size_t>(result.fault->field)];
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    row_ = QString::fromStdString(result.row);
    QDialog::accept();
}
