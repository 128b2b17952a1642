#include "Designs.h"
#include "SplashDesigns.h"

const FormDesign& copyrightDesign()
{
    return design::splash::Copyright;
}

const FormDesign& fondDesign()
{
    return design::splash::Fond;
}
