#include "Module1.h"

namespace {
Module1 g_module1;
}

Module1& module1()
{
    return g_module1;
}

void resetModule1()
{
    g_module1 = Module1{};
}
