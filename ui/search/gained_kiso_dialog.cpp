#include "ui/search/gained_kiso_dialog.h"

#include "core/pages/observation_fields.h"
#include "ui/control_rows.h"
#include "ui/error_box.h"
#include "ui/help_context.h"
#include "ui/input/field_check.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GainedKisoDialog::GainedKisoDialog(const QString& row, std::function<korvale::DefeatListSum()> defeatTotals,
                                   QWidget* parent)
    : QDialog(parent), row_(row), defeatTotals_(std::move(defeatTotals)) {
    TakeRow(this, "gainedKisoDialog");
    SetHelpContext(this, korvale::HelpContext::ProgramCheckPage);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(this);
    TakeRow(hint, "gainedKisoHint");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const korvale::GainedTexts texts = korvale::GainedTextsOfRow(row.toStdString());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int field = static_cast<int>(i);
        auto* edit = new QLineEdit(this);
        TakeRow(edit, korvale::GainedFieldControl(field).name);
        edit->setText(QString::fromStdString(texts[i]));
        auto* caption = new QLabel(QString::fromUtf8(korvale::GainedFieldLabel(field)), this);
        caption->setBuddy(edit);
        form->addRow(caption, edit);
        fields_[i] = edit;
    }
    auto* fill = new QPushButton(this);
    TakeRow(fill, "gainedFromDefeatListButton");
    fill->setAutoDefault(false);
    connect(fill, &QPushButton::clicked, this, &GainedKisoDialog::fillFromDefeatList);
    layout->addWidget(fill);
    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName("gainedKisoButtons");
    QPushButton* ok = buttons->addButton(RowText("gainedKisoOk"), QDialogButtonBox::AcceptRole);
    TakeRow(ok, "gainedKisoOk");
    TakeRow(buttons->addButton(RowText("gainedKisoCancel"), QDialogButtonBox::RejectRole),
            "gainedKisoCancel");
    // Enter in a field accepts, as in the main window's dialogs.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &GainedKisoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GainedKisoDialog::reject);
    layout->addWidget(buttons);
}

void GainedKisoDialog::fillFromDefeatList() {
    // Without a callback a default sum stands in, so the fields are still rewritten. row_ stays
    // untouched until accept().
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
        ShowFieldFault(*result.fault, fields_[static_cast<std::size_t>(result.fault->field)], this);
        return;
    }
    row_ = QString::fromStdString(result.row);
    QDialog::accept();
}
