#include "SplashDesigns.h"
#include "Designs.h"

const FormDesign& copyrightDesign()
{
    return design::splash::Copyright;
}

const FormDesign& fondDesign()
{
    return design::splash::Fond;
}
