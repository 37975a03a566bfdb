#include "vcl/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

namespace vcl {

void ShowMessageBox(const MessageBoxRequest& request)
{
    if (MessageBoxHook) {
        MessageBoxHook(request);
        return;
    }
    // No parent: the box belongs to the application and keeps every window of it disabled.
    QMessageBox box(request.flags & MB_ICONSTOP ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromStdString(request.caption), QString::fromStdString(request.text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

namespace {

// "mdb|*.mdb" (description|pattern pairs) as Qt writes it: "mdb (*.mdb)".
QStringList qtNameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + parts[i + 1] + ")";
    return filters;
}

} // namespace

std::optional<std::string> RunOpenDialog(const OpenDialogRequest& request)
{
    if (OpenDialogHook)
        return OpenDialogHook(request);

    // No title of our own: Qt gives the dialog the platform's usual one. AnyFile, because a
    // typed name of a file that does not exist is an answer too; the caller checks it later.
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace vcl
