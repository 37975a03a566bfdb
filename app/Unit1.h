#pragma once

#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "vcl/Form.h"
#include "vcl/OpenDialog.h"

#include "ui_Unit1.h"

#include <cstdint>
#include <string>

// The program's one window: the source and target databases, the queries that copy between
// them, and the controls that drive a run.
class TForm1 : public vcl::TForm, private Ui::Form1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The current directory and "/" once the window has been shown; the target lies below it.
    std::string WorkingFolder;
    // Import procedures finished since the window was last shown.
    std::int32_t ImportCount = 0;

    db::TDatabase Database1{"Database1"};
    db::TDatabase Database2{"Database2"};
    db::TQuery Query1{"Query1"};
    db::TQuery Query2{"Query2"};
    db::TQuery Query3{"Query3"};
    vcl::TOpenDialog OpenDialog1;

public slots:
    void LMDButton2Click();
    void LMDButton1Click();
    void FormShow();
    void LMDButton3Click();
    void LMDButton4Click();

private:
    void TestConnection();
    // kind 1 customers, 2 suppliers, 3 address book.
    void ContactImport(int kind);
    void ArticleImport();
};

// The main window, once the application has created it.
extern TForm1* Form1;
