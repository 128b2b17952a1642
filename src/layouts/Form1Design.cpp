#include "Form1Design.h"
#include "Designs.h"

const FormDesign& form1Design()
{
    return design::form1::Form1;
}
