#pragma once
// A fatal condition of the run: its console message ends the program.
#include <string>

namespace sim {

struct SimulationStop {
    std::string message;
    bool pause_after = false;  // the input errors wait 3 seconds before the end
};

inline const char* const kWrongInputData = " WRONG INPUT DATA !!!";
inline const char* const kIntensityFileMissing = " FILE INTENS.DAT MISSING. PROGRAM TERMINATED";
inline const char* const kIntensityFileWrong = " SORRY, THE INTENSITY FILE DATA ARE WRONG";
inline const char* const kWrongIntensityData = " SORRY, WRONG INTENSITY DATA";
inline const char* const kWrongCalibration = " WRONG CALIBRATION PARAMETERS";
inline const char* const kGaussianTableFull = " !!!!!";
inline const char* const kSpectrumNotWritten = " SPECTRUM FILE CANNOT BE WRITTEN. PROGRAM TERMINATED";

}  // namespace sim
