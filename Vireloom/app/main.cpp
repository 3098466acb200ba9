#include <QApplication>

#include "productinfo.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(vireloom::ProductInfo::organisation());
    QCoreApplication::setApplicationName(vireloom::ProductInfo::application());
    return 0;
}
