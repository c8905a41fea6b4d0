// The floor of a command-line Qt program: a QCoreApplication made and left.
#include <QCoreApplication>

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  return 0;
}
