#include "Designs.h"
#include "Form2Design.h"

const FormDesign& form2Design()
{
    return design::form2::Form2;
}
