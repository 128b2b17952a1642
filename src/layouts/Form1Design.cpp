#include "Designs.h"
#include "Form1Design.h"

const FormDesign& form1Design()
{
    return design::form1::Form1;
}
