#pragma once
// A fatal condition of the run: its console message ends the program.
#include <string>
#include <utility>

namespace sim {

struct SimulationStop {
    SimulationStop(std::string message_text, bool pause, std::string detail_line = {})
        : message(std::move(message_text)), pause_after(pause), detail(std::move(detail_line)) {}

    std::string message;
    bool pause_after = false;  // the input errors wait 3 seconds before the end
    std::string detail;        // a line after the message naming what is wrong; may be empty
};

inline const char* const kWrongInputData = " WRONG INPUT DATA !!!";
inline const char* const kIntensityFileMissing = " FILE INTENS.DAT MISSING. PROGRAM TERMINATED";
inline const char* const kIntensityFileWrong = " SORRY, THE INTENSITY FILE DATA ARE WRONG";
inline const char* const kWrongIntensityData = " SORRY, WRONG INTENSITY DATA";
inline const char* const kWrongCalibration = " WRONG CALIBRATION PARAMETERS";
inline const char* const kGaussianTableFull = " !!!!!";
inline const char* const kSpectrumNotWritten = " SPECTRUM FILE CANNOT BE WRITTEN. PROGRAM TERMINATED";

}  // namespace sim
