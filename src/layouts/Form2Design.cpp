#include "Form2Design.h"
#include "Designs.h"

const FormDesign& form2Design()
{
    return design::form2::Form2;
}
