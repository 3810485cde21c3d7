#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvel"));
    QWidget mainForm;
    mainForm.setWindowTitle(QStringLiteral("MainForm"));
    mainForm.setFixedSize(692, 523);
    mainForm.show();
    return QApplication::exec();
}
