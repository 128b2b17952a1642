# expect_main_window(<program> <log file>)
# Runs the program headless until its main window is up (it logs "shown Form1"
# once the window's load has opened the database and filled the lists), then
# stops it: a check lasts as long as the start-up, no longer. Fails if the
# program ends first or 30 s pass.
function(expect_main_window program log)
    set(ENV{QT_QPA_PLATFORM} offscreen)
    set(ENV{QT_LOGGING_RULES} "vistarel.windows.debug=true")
    execute_process(
        COMMAND sh -c [[
            "$0" >"$1" 2>&1 & pid=$!
            waited=0
            while ! grep -q "shown Form1" "$1" && kill -0 $pid 2>/dev/null && [ $waited -lt 300 ]; do
                sleep 0.1; waited=$((waited + 1))
            done
            kill $pid 2>/dev/null; wait $pid 2>/dev/null; true]] ${program} ${log}
        TIMEOUT 60)
    file(READ ${log} out)
    if(NOT out MATCHES "shown Form1")
        message(FATAL_ERROR "${program} did not reach its main window:\n${out}")
    endif()
endfunction()
