# Simulated spectra of the peak search tests, made by our own simulator at
# build time. Parameter lines: channels, detector (1 Ge, 2 NaI), A, B, C,
# crystal diameter, distance, peak-to-total, backscatter, resolution, photons,
# then the isotopes and their shares.
set(SIMULATED_SPECTRA_DIR ${CMAKE_CURRENT_BINARY_DIR}/simulated)
function(simulated_spectrum name)
  set(output ${SIMULATED_SPECTRA_DIR}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSIMULATE=$<TARGET_FILE:simulate>
            -DINTENSITIES=${CMAKE_SOURCE_DIR}/data/intensities/INTENS.DAT
            -DWORK_DIR=${SIMULATED_SPECTRA_DIR}/run-${name} -DNAME=${name} "-DPARAMS=${ARGN}"
            -DOUTPUT=${output} -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/run_simulate.cmake
    DEPENDS simulate ${CMAKE_CURRENT_SOURCE_DIR}/tests/run_simulate.cmake
            ${CMAKE_SOURCE_DIR}/data/intensities/INTENS.DAT
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY KORLAN_SIMULATED_SPECTRA ${output})
endfunction()

# Eu-152 on germanium, 0.5 keV a channel, 2.2 keV resolution.
simulated_spectrum(EU152GE.DAT 4096 1 0 0.5 0 3.5 5 1 2 2.2 10000000 1 Eu152 1)
# Cs-137 and Co-60 on NaI(Tl), 1 keV a channel, 8 % resolution.
simulated_spectrum(NAICSCO.DAT 2048 2 0 1 0 3 5 1 2 8 4000000 2 Cs137 0.5 Co60 0.5)

get_property(simulated_outputs GLOBAL PROPERTY KORLAN_SIMULATED_SPECTRA)
add_custom_target(peak_search_spectra DEPENDS ${simulated_outputs})
