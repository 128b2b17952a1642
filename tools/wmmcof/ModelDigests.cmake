# Writes OUTPUT, a C++ source made from TEMPLATE, with the SHA-256 of the two
# model files vistarel-wmmcof wrote: DESCRIPTION (.wmm) and COEFFICIENTS (.cof).
#   cmake -DDESCRIPTION=... -DCOEFFICIENTS=... -DTEMPLATE=... -DOUTPUT=... -P ModelDigests.cmake
foreach(variable DESCRIPTION COEFFICIENTS TEMPLATE OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "ModelDigests.cmake: -D${variable}=... missing")
    endif()
endforeach()
file(SHA256 ${DESCRIPTION} DESCRIPTION_SHA256)
file(SHA256 ${COEFFICIENTS} COEFFICIENTS_SHA256)
# Rewritten only when a digest changes: the calculation library recompiles then.
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
