// quarveline: collects the simulation parameters, writes params.dat into the
// user's work folder and starts run.sh there.
#include <QApplication>

#include "frontend/core/work_folder.hpp"
#include "frontend/qt/application_start.hpp"
#include "frontend/qt/qt_services.hpp"
#include "frontend/qt/simulate_form.hpp"
#include "platform/dos_files.hpp"

int main(int argc, char** argv) {
    const auto application = frontend::open_application(argc, argv);
    frontend::QtMessageBoxes messages;
    frontend::QtFileChooser files;
    frontend::QtLauncher launcher;

    const auto folder = frontend::work_folder_location(frontend::WorkFolderEnvironment::from_process());
    const std::string problem = frontend::prepare_work_folder(folder, platform::installed_data_folder());
    if (!problem.empty()) {
        messages.show_message(problem);
        return 1;
    }
    frontend::FrontendServices services{messages, files, launcher, folder,
                                        QCoreApplication::applicationDirPath().toStdString(),
                                        frontend::find_terminal()};
    frontend::SimulateForm form(services);
    form.show();
    const int status = application->exec();
    // A road that ran in our console window ends the program with its status.
    if (const auto* console = launcher.console(); console && console->status()) return *console->status();
    return status;
}
