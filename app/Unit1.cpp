#include "Unit1.h"

#include "PasswordSetting.h"
#include "import/ArticleImport.h"
#include "import/ContactImport.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"

#include <filesystem>

TForm1* Form1 = nullptr;

namespace {

// The form is laid out for a font 13 pixels high.
constexpr int DesignTextHeight = 13;
// Where the window opens on the screen (Qt's form description keeps only its size).
constexpr int DesignLeft = 272;
constexpr int DesignTop = 151;

constexpr const char* MessageCaption = "Procedura di importazione";
constexpr const char* ExpectedFileName = "PBriv3.mdb";

} // namespace

TForm1::TForm1(QWidget* parent) : vcl::TForm(parent)
{
    setupUi(this);
    move(DesignLeft, DesignTop);
    ScaleToFont(DesignTextHeight);
    SetDialogBorder();
    ResolveAccessKeys();

    Database1.SetDatabaseName("FBrivon");
    Database1.DriverName = "STANDARD";

    Database2.SetDatabaseName("Brivon3");
    Database2.DriverName = "MSACCESS";
    Database2.KeepConnection = false;
    Database2.LoginPrompt = false;
    Database2.ReadOnly = true;

    Query1.DatabaseName = "FBrivon";
    Query1.RequestLive = true;
    Query2.DatabaseName = "Brivon3";
    Query3.DatabaseName = "FBrivon";

    OpenDialog1.FileName = "*.mdb";
    OpenDialog1.Filter = "mdb|*.mdb";
}

void TForm1::LMDButton2Click()
{
    Close();
}

void TForm1::FormShow()
{
    // The separator is always added, even to a directory that ends in one (the root).
    WorkingFolder = std::filesystem::current_path().string() + "/";
    const std::string targetFolder = WorkingFolder + "Dati";
    if (Database1.Connected())
        Database1.SetConnected(false);
    Database1.Params().Clear();
    Database1.Params().Add("PATH=" + targetFolder);
    ImportCount = 0;
}

void TForm1::LMDButton4Click()
{
    if (OpenDialog1.Execute())
        Edit1->setText(QString::fromStdString(OpenDialog1.FileName));
}

void TForm1::LMDButton3Click()
{
    TestConnection();
}

void TForm1::TestConnection()
{
    const std::string path = Edit1->text().toStdString();
    // Read before anything changes, so that a refused setting leaves the old parameters whole.
    const std::string password = ConfiguredPassword();
    if (Database2.Connected())
        Database2.SetConnected(false);
    Database2.Params().Clear();
    Database2.Params().Add("DATABASE NAME=" + path);
    Database2.Params().Add("OPEN MODE=READ/WRITE");
    Database2.Params().Add("PASSWORD=" + password);

    const std::string expected = ExpectedFileName;
    const std::string tail = path.size() >= expected.size() ? path.substr(path.size() - expected.size()) : std::string();
    if (tail != expected) {
        vcl::Application->MessageBox("Il database impostato non è il database di Brivon 3", MessageCaption, vcl::MB_OK);
        return;
    }
    Database2.Open();
    if (Database2.Connected())
        LMDButton1->setEnabled(true);
    else
        vcl::Application->MessageBox("Impossibile collegarsi alla base dati", MessageCaption, vcl::MB_OK);
}

void TForm1::LMDButton1Click()
{
    if (CheckBox1->isChecked())
        ContactImport(1);
    if (CheckBox2->isChecked())
        ContactImport(2);
    if (CheckBox3->isChecked())
        ContactImport(3);
    if (CheckBox4->isChecked())
        ArticleImport();
    // The count is reset only when the window is shown, so earlier runs count too.
    if (ImportCount > 0) {
        vcl::Application->MessageBox("Procedura completa", MessageCaption, vcl::MB_OK);
        ListBox1->addItem("Terminato");
    }
}

void TForm1::ContactImport(int kind)
{
    const import::ContactKind& contactKind = import::contactKind(kind);
    import::importContacts(contactKind, Query2, Query1);
    ++ImportCount;
    ListBox1->addItem(contactKind.progressLine);
}

void TForm1::ArticleImport()
{
    import::importArticles(Query2, Query1, Query3, Database1);
    ++ImportCount;
    ListBox1->addItem(import::articleProgressLine);
}
