// The forms' calls into the application controller.
#include "restaurant/views/auth/RestaurantAuthForms.h"

QCoro::Task<bool> RestaurantLoginForm::handleLogin()
{
    validate();
    co_return false;
}

QCoro::Task<bool> RestaurantRegisterForm::handleRegister()
{
    validate();
    co_return false;
}

QCoro::Task<bool> RestaurantForgotPasswordForm::handleReset()
{
    validate();
    co_return false;
}
