// Every endpoint operation against the scripted server: method, path, query and body as sent,
// and the result handed back. Text ids that cannot stand as a path segment send nothing.
#include "TestMain.h"
#include "AwaitTask.h"
#include "EndpointTestSupport.h"
#include "ScriptedHttpServer.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QCoro/QCoroTask>
#include <QtTest/QtTest>

#include <functional>
#include <vector>

using namespace quenmora::test;
using Json = quenmora::wire::Json;
using Run = std::function<QCoro::Task<QString>(RestaurantApiService &)>;

namespace {

// One request of one operation. body: the JSON expected on the wire (single quotes), nullptr
// for no body at all. reply: the scripted JSON answer, or a raw page when it begins with '<'.
// result: the operation's result as shown; "=" stands for the reply passed on unchanged.
struct Call {
    // Becomes the data tag of the row, so it is what a failure report prints and what can be given
    // after the function name on the command line to run one row. Keep it distinct from the other
    // rows, because the tag is the part of a report that tells which expectation broke.
    const char *name;
    // Takes the service as an argument because each row gets a fresh one, built against its own
    // server. The operations return different types (JSON, replies, lists, an optional number), so
    // the lambda turns the result into text before handing it back, and one table can then hold
    // them all.
    Run run;
    // Used twice: to register the scripted answer and to compare with the recorded request. A
    // changed verb therefore has to be changed here too. Updates do not all use PUT: "update dish
    // by post" expects POST on /api/v1/menu-items/5.
    QByteArray method;
    // The path in its encoded form, as it stands on the request line. The id "r 1/2" is expected
    // as r%201%2F2: the space becomes %20 and the slash %2F, so the id stays one segment instead
    // of splitting the path in two. It also registers the scripted answer.
    QString path;
    // Compared undecoded and without the question mark, so parameter order and escaping both
    // count. "  Asha K " is trimmed by the customer list and sent as search=Asha+K, while the POS
    // customer search keeps the blanks of " ravi " and sends search=+ravi+. Times show their
    // colons as %3A. An empty value means that no query may be sent.
    QByteArray query;
    // Null and "{}" are different expectations. "cancel order bare" has nothing to say but still
    // sends an empty object, while "regenerate qr" is a POST that must carry no bytes. Both sides
    // are compared as text, so how a number is written matters: the payment of 250 is expected as
    // 250.0.
    const char *body;
    // The first character decides the HTTP status as well: a page starting with '<' goes out with
    // 500, any other reply with 200. A refusal such as {'status':false} is thus a successful HTTP
    // exchange whose body says no. It must not be null, since its first character is read without
    // a check.
    const char *reply;
    // Lists of records are shown as their ids joined by commas, so two tables give "3,4" and an
    // empty list gives "". A missing order number or dashboard gives "none", and an accepted
    // ticket step gives "true". JSON is shown compactly with double quotes, keys in the order of
    // the reply, so expectations written out in full must follow that form.
    QString result;
};

// The argument is pasted behind "api.", so it must be one member call. Commas are fine inside its
// parentheses, but a comma outside them would split the macro argument. The call's arguments are
// built anew when the lambda runs, and as temporaries of the awaited expression they stay alive
// until the operation has finished. The lambda captures nothing; the service comes in by reference
// and must outlive the task.
#define RUN(call) [](RestaurantApiService &api) -> QCoro::Task<QString> { co_return show(co_await api.call); }
// A ticket step: whether the answer accepts it.
#define KOT_STEP(id, status)                                                                     \
    [](RestaurantApiService &api) -> QCoro::Task<QString> {                                      \
        const quenmora::api::Reply reply = co_await api.updateKotStatus(id, status);              \
        co_return show(RestaurantApiService::kotStatusAccepted(reply));                           \
    }

// The plain success answer for rows where the reply's shape is not the point. It is used as the
// scripted answer and, through "=", also as the expected result, so changing the text here changes
// both sides together.
const char *const okReply = "{'status':true,'message':'ok'}";
// A marker that is compared by value, not a result in itself. It needs a reply that parses as
// JSON, because the expected text is made from that reply. The row answered with an HTML page
// therefore spells its result out instead of using the marker.
const QString same = QStringLiteral("=");

// Keeps the table rows short. Passing qs("") is not the same as leaving an argument out or giving
// std::nullopt: the rows cover these cases separately, as with the item report that has no range
// type and the one whose range type is empty, and both must leave the parameter out of the query.
QString qs(const char *text) { return QString::fromUtf8(text); }

// The data function and the test function both go through here, and the row number is their only
// link. Both must see the same table in the same order, so it is built once and handed out by
// reference. Being local to the function, it is made on the first call, when the globals it copies
// from are already set up.
const std::vector<Call> &calls()
{
    // Several rows for one operation pin down how it reads different replies. For the order
    // number, status true prefers the formatted text (ORD-0042), but with status false the plain
    // number 17 is taken over ORD-9. A data list yields its second entry, so ['ORD-1','ORD-2']
    // gives ORD-2 and a list of one gives none. The list readers differ too: areas skip the stray
    // 5 and keep ids 1 and 2, while one bad entry empties the whole menu item list. Rows do not
    // depend on their neighbours, so order is free.
    static const std::vector<Call> table = {
        // Order register.
        {"orders kot", RUN(getOrders(qs("kot"))), "GET", "/api/v1/orders", "date_range=today&status=kot", nullptr,
         "{'status':true,'orders':[]}", same},
        {"orders all", RUN(getOrders(qs("all"))), "GET", "/api/v1/orders", "date_range=today", nullptr, okReply, same},
        {"orders All is a filter", RUN(getOrders(qs("All"))), "GET", "/api/v1/orders", "date_range=today&status=All",
         nullptr, okReply, same},
        {"orders empty filter", RUN(getOrders(qs(""))), "GET", "/api/v1/orders", "date_range=today", nullptr, okReply,
         same},
        {"orders no filter", RUN(getOrders()), "GET", "/api/v1/orders", "date_range=today", nullptr, okReply, same},
        {"order details", RUN(getOrderDetails(12)), "GET", "/api/v1/orders/12", "", nullptr,
         "{'status':false,'message':'Not found'}", same},
        {"delete order", RUN(deleteOrderApi(12)), "DELETE", "/api/v1/orders/12", "", nullptr, okReply, same},
        {"delete order status 1", RUN(deleteOrderApi(12)), "DELETE", "/api/v1/orders/12", "", nullptr,
         "{'status':1}", same},
        {"order status", RUN(updateOrderStatusApi(12, qs("food_ready"))), "PUT", "/api/v1/orders/12/status", "",
         "{'order_status':'food_ready','status':'food_ready'}", okReply, same},
        {"order status text true", RUN(updateOrderStatusApi(12, qs("served"))), "PUT", "/api/v1/orders/12/status", "",
         "{'order_status':'served','status':'served'}", "{'status':'true'}", same},
        {"mark paid", RUN(markOrderAsPaidApi(12, qs("UPI"))), "POST", "/api/v1/orders/12/status", "",
         "{'order_status':'paid','status':'paid','is_paid':1,'payment_method':'UPI'}", "{'is_paid':1}", same},
        {"cancel order", RUN(cancelOrderApi(12, qs("Guest left"), 3)), "POST", "/api/v1/orders/12/cancel", "",
         "{'cancel_reason_id':3,'cancel_comment':'Guest left'}", okReply, same},
        {"cancel order bare", RUN(cancelOrderApi(12, qs(""))), "POST", "/api/v1/orders/12/cancel", "", "{}",
         "{'status':false}", same},
        {"cancel reasons", RUN(getOrderCancelReasons()), "GET", "/api/v1/orders/cancel-reasons", "", nullptr,
         "{'status':true,'cancel_reasons':[{'id':1,'reason':'Late'},'Other',7]}", "[{\"id\":1,\"reason\":\"Late\"},\"Other\",7]"},
        {"cancel reasons refused", RUN(getOrderCancelReasons()), "GET", "/api/v1/orders/cancel-reasons", "", nullptr,
         "{'status':false,'cancel_reasons':['Late']}", "[]"},
        {"delete order line", RUN(deleteOrderItemApi(12, 40)), "DELETE", "/api/v1/orders/12/items/40", "", nullptr,
         okReply, same},
        {"order waiter", RUN(updateOrderWaiterApi(12, 5)), "POST", "/api/v1/orders/12/waiter", "", "{'waiter_id':5}",
         okReply, same},

        // POS orders.
        {"ongoing orders", RUN(getOngoingPosOrders()), "GET", "/api/v1/pos/orders", "status=kot", nullptr, okReply, same},
        {"pos order details", RUN(getPosOrderDetails(7)), "GET", "/api/v1/pos/orders/7", "", nullptr, okReply, same},
        {"submit order", RUN(submitPosOrder(j("{'order_type':'dine_in','items':[{'id':1,'quantity':2}],'actions':['kot']}"))),
         "POST", "/api/v1/pos/orders", "", "{'order_type':'dine_in','items':[{'id':1,'quantity':2}],'actions':['kot']}",
         "{'status':true,'order':{'id':77}}", same},
        {"pay order", RUN(payPosOrder(7, qs("cash"), 250)), "POST", "/api/v1/pos/orders/7/pay", "",
         "{'payment_method':'cash','amount':250.0}", okReply, same},
        {"upi qr", RUN(getUpiQr(7)), "GET", "/api/v1/pos/orders/7/upi-qr", "", nullptr,
         "{'status':true,'upi_qr_string':'upi://pay?pa=x'}", same},
        {"order number formatted", RUN(getPosOrderNumber()), "GET", "/api/v1/pos/order-number", "", nullptr,
         "{'status':true,'formatted_order_number':'ORD-0042','order_number':42}", "ORD-0042"},
        {"order number whatever the status", RUN(getPosOrderNumber()), "GET", "/api/v1/pos/order-number", "", nullptr,
         "{'status':false,'formatted_order_number':'ORD-9','order_number':17}", "17"},
        {"order number in data map", RUN(getPosOrderNumber()), "GET", "/api/v1/pos/order-number", "", nullptr,
         "{'status':true,'data':{'order_number':9}}", "9"},
        {"order number data map empty", RUN(getPosOrderNumber()), "GET", "/api/v1/pos/order-number", "", nullptr,
         "{'status':true,'data':{}}", "none"},
        {"order number data list", RUN(getPosOrderNumber()), "GET", "/api/v1/pos/order-number", "", nullptr,
         "{'status':true,'data':['ORD-1','ORD-2']}", "ORD-2"},
        {"order number data list of one", RUN(getPosOrderNumber()), "GET", "/api/v1/pos/order-number", "", nullptr,
         "{'status':true,'data':['ORD-1']}", "none"},
        {"order number none", RUN(getPosOrderNumber()), "GET", "/api/v1/pos/order-number", "", nullptr,
         "{'status':true}", "none"},

        // POS catalogue.
        {"pos tables", RUN(getPosTables()), "GET", "/api/v1/pos/tables", "", nullptr,
         "{'status':true,'tables':[{'id':3,'table_code':'T3'},{'id':4,'table_code':'T4'}]}", "3,4"},
        {"pos tables bare array", RUN(getPosTables()), "GET", "/api/v1/pos/tables", "", nullptr, "[{'id':3}]", ""},
        {"pos tables refused", RUN(getPosTables()), "GET", "/api/v1/pos/tables", "", nullptr,
         "{'status':false,'tables':[{'id':3}]}", ""},
        {"merge tables", RUN(mergePosTables(QList<qint64>() << 1 << 2, 5)), "POST", "/api/v1/pos/tables/merge", "",
         "{'target_table_id':5,'source_table_ids':[1,2]}", okReply, same},
        {"pos categories", RUN(getPosCategories()), "GET", "/api/v1/pos/categories", "", nullptr,
         "{'status':true,'categories':[{'id':1,'category_name':'Soups'},{'id':2,'category_name':'Mains'}]}", "1,2"},
        {"pos categories bare array", RUN(getPosCategories()), "GET", "/api/v1/pos/categories", "", nullptr,
         "[{'id':1}]", ""},
        {"pos menus", RUN(getPosMenus()), "GET", "/api/v1/pos/menus", "", nullptr,
         "{'status':true,'menus':[{'id':2,'menu_name':'Lunch'}]}", "2"},
        {"pos menus from data", RUN(getPosMenus()), "GET", "/api/v1/pos/menus", "", nullptr,
         "{'status':true,'menus':null,'data':[{'id':5,'menu_name':'Bar'}]}", "5"},
        {"pos items of a menu", RUN(getPosItems(7)), "GET", "/api/v1/pos/items", "menu_id=7", nullptr,
         "{'status':true,'menu_items':[{'id':5,'item_name':'Dal'},{'id':6,'item_name':'Rice'}]}", "5,6"},
        {"pos items", RUN(getPosItems()), "GET", "/api/v1/pos/items", "", nullptr,
         "{'status':true,'items':[{'id':8,'item_name':'Tea'}]}", "8"},
        {"phone codes", RUN(getPosPhoneCodes()), "GET", "/api/v1/pos/phone-codes", "", nullptr,
         "{'status':true,'phone_codes':['+91',44]}", "+91,44"},
        {"phone codes refused", RUN(getPosPhoneCodes()), "GET", "/api/v1/pos/phone-codes", "", nullptr,
         "{'status':false,'phone_codes':['+91']}", ""},
        {"waiters", RUN(getPosWaiters()), "GET", "/api/v1/pos/waiters", "", nullptr,
         "{'status':true,'waiters':[{'id':1,'name':'Ravi'}],'data':[{'id':2}]}", "1"},
        {"waiters from data when refused", RUN(getPosWaiters()), "GET", "/api/v1/pos/waiters", "", nullptr,
         "{'status':false,'data':[{'id':2,'name':'Anu'}]}", "2"},
        {"waiters refused without data", RUN(getPosWaiters()), "GET", "/api/v1/pos/waiters", "", nullptr,
         "{'status':false,'waiters':[{'id':1}]}", ""},
        {"waiters bare array", RUN(getPosWaiters()), "GET", "/api/v1/pos/waiters", "", nullptr,
         "[{'id':4},{'id':5}]", "4,5"},
        {"taxes", RUN(getPosTaxes()), "GET", "/api/v1/pos/taxes", "", nullptr,
         "{'status':true,'taxes':[{'id':1,'tax_name':'CGST','tax_percent':2.5}]}", "1"},
        {"taxes from data", RUN(getPosTaxes()), "GET", "/api/v1/pos/taxes", "", nullptr,
         "{'status':true,'taxes':{},'data':[{'id':3}]}", "3"},
        {"delivery platforms", RUN(getPosDeliveryPlatforms()), "GET", "/api/v1/pos/delivery-platforms", "", nullptr,
         "{'delivery_platforms':null,'platforms':[{'id':8,'name':'Swift'}]}", "8"},
        {"delivery platforms first key not a list", RUN(getPosDeliveryPlatforms()), "GET",
         "/api/v1/pos/delivery-platforms", "", nullptr, "{'delivery_platforms':{'id':1},'platforms':[{'id':8}]}", ""},
        {"delivery platforms camel key", RUN(getPosDeliveryPlatforms()), "GET", "/api/v1/pos/delivery-platforms", "",
         nullptr, "{'status':false,'deliveryPlatforms':[{'id':9}]}", "9"},
        {"order types", RUN(getPosOrderTypes()), "GET", "/api/v1/pos/order-types", "", nullptr,
         "{'status':true,'order_types':[{'id':1,'name':'Dine In'},{'id':2,'name':'Pickup'}]}", "1,2"},
        {"pos customers search untrimmed", RUN(getPosCustomers(qs(" ravi "))), "GET", "/api/v1/pos/customers",
         "search=+ravi+", nullptr, "{'status':true,'customers':[{'id':11,'name':'Ravi'}]}", "11"},
        {"pos customers without search", RUN(getPosCustomers(qs(""))), "GET", "/api/v1/pos/customers", "", nullptr,
         "{'status':true,'data':[{'id':12}]}", "12"},

        // Kitchen tickets and waiter calls.
        {"kots", RUN(getKots()), "GET", "/api/v1/kots", "date_range=today&status=all", nullptr,
         "{'status':true,'kots':[]}", same},
        {"cancel kot", RUN(cancelKot(5)), "POST", "/api/v1/kots/5/cancel", "",
         "{'cancel_reason_text':'Cancelled from Kitchen'}", okReply, same},
        {"cancel kot server error is no confirmation", RUN(cancelKot(5)), "POST", "/api/v1/kots/5/cancel", "",
         "{'cancel_reason_text':'Cancelled from Kitchen'}", "{'message':'Server Error'}", same},
        {"cancel kot refused", RUN(cancelKot(5)), "POST", "/api/v1/kots/5/cancel", "",
         "{'cancel_reason_text':'Cancelled from Kitchen'}", "{'status':false,'message':'Already served'}", same},
        {"cancel kot line", RUN(cancelKotItem(9)), "POST", "/api/v1/kots/items/9/cancel", "",
         "{'cancel_reason_text':'Item cancelled from Kitchen'}", "{'status':false}", same},
        {"cancel kot line error page", RUN(cancelKotItem(9)), "POST", "/api/v1/kots/items/9/cancel", "",
         "{'cancel_reason_text':'Item cancelled from Kitchen'}", "<html><h1>Server Error</h1></html>",
         "{\"status\":false,\"success\":false,\"message\":\"HTTP 500: Internal Server Error\"}"},
        {"kot status accepted as 1", KOT_STEP(5, qs("food_ready")), "PUT", "/api/v1/kots/5/status", "",
         "{'status':'food_ready','kot_status':'food_ready'}", "{'status':1}", "true"},
        {"kot status kot returned", KOT_STEP(5, qs("served")), "PUT", "/api/v1/kots/5/status", "",
         "{'status':'served','kot_status':'served'}", "{'status':false,'kot':{'id':5}}", "true"},
        {"waiter requests", RUN(getWaiterRequests()), "GET", "/api/v1/waiter-requests", "", nullptr,
         "{'requests_list':[]}", same},
        {"waiter request without table", RUN(createWaiterRequest(j("{'table_number':'T1','request_type':'water'}"))),
         "POST", "/api/v1/waiter-requests", "", "{'table_number':'T1','request_type':'water'}", okReply, same},
        {"call waiter", RUN(callWaiterApi(qs("h1"), Json(4))), "POST", "/api/v1/waiter-requests/call", "",
         "{'table_id':4,'table_hash':'h1'}", okReply, same},
        {"call for the bill", RUN(callWaiterApi(std::nullopt, Json(4), qs("Bill Generation"))), "POST",
         "/api/v1/waiter-requests/call", "", "{'table_id':4,'request_type':'Bill Generation'}", okReply, same},
        {"call waiter bare", RUN(callWaiterApi(std::nullopt)), "POST", "/api/v1/waiter-requests/call", "", "{}",
         okReply, same},
        {"resolve waiter request", RUN(resolveWaiterRequestApi(qs("r1"), Json(4))), "POST",
         "/api/v1/waiter-requests/r1/complete", "", "{'table_id':4}", okReply, same},
        {"resolve waiter request text id encoded", RUN(resolveWaiterRequestApi(qs("r 1/2"))), "POST",
         "/api/v1/waiter-requests/r%201%2F2/complete", "", "{}", okReply, same},
        {"resolve all of none", RUN(resolveAllWaiterRequestsApi(QStringList())), "POST",
         "/api/v1/waiter-requests/complete", "", "{}", "{'status':false,'message':'Nothing'}", same},

        // Floor and reservations.
        {"tables", RUN(getTables()), "GET", "/api/v1/tables", "", nullptr, "{'status':true,'tables':[]}", same},
        {"create table", RUN(createTable(Json(2), 4, qs("active"), qs("T9"))), "POST", "/api/v1/tables", "",
         "{'table_code':'T9','area_id':2,'seating_capacity':4,'status':'active'}", okReply, same},
        {"update table", RUN(updateTable(qs("2"), qs("t 9"), 6, qs("inactive"), qs("T9"))), "PUT",
         "/api/v1/tables/t%209", "", "{'table_code':'T9','area_id':'2','seating_capacity':6,'status':'inactive'}",
         okReply, same},
        {"delete table", RUN(deleteTable(qs("15"))), "DELETE", "/api/v1/tables/15", "", nullptr, okReply, same},
        {"regenerate qr", RUN(regenerateTableQrCode(qs("a1b2"))), "POST", "/api/v1/qrcodes/regenerate/a1b2", "",
         nullptr, okReply, same},
        {"areas", RUN(getAreas()), "GET", "/api/v1/areas", "", nullptr,
         "{'status':true,'areas':[{'id':1,'area_name':'Hall'},5,{'id':'2','area_name':'Roof'}]}", "1,2"},
        {"areas refused", RUN(getAreas()), "GET", "/api/v1/areas", "", nullptr,
         "{'status':false,'areas':[{'id':1}]}", ""},
        {"create area", RUN(createArea(qs("Patio"))), "POST", "/api/v1/areas", "", "{'area_name':'Patio'}", okReply,
         same},
        {"update area", RUN(updateArea(qs("3"), qs("Patio"))), "PUT", "/api/v1/areas/3", "", "{'area_name':'Patio'}",
         okReply, same},
        {"delete area", RUN(deleteArea(qs("3"))), "DELETE", "/api/v1/areas/3", "", nullptr, okReply, same},
        {"reservations", RUN(getReservationsApi()), "GET", "/api/v1/reservations", "", nullptr, okReply, same},
        {"create reservation", RUN(createReservationApi(j("{'customer_name':'Asha','party_size':4}"))), "POST",
         "/api/v1/reservations", "", "{'customer_name':'Asha','party_size':4}", okReply, same},
        {"update reservation", RUN(updateReservationApi(qs("8"), j("{'table_id':null}"))), "PUT",
         "/api/v1/reservations/8", "", "{'table_id':null}", okReply, same},
        {"delete reservation", RUN(deleteReservationApi(qs("8"))), "DELETE", "/api/v1/reservations/8", "", nullptr,
         okReply, same},

        // Menu.
        {"menu items", RUN(getMenuItemsList()), "GET", "/api/v1/menu-items", "", nullptr,
         "{'status':true,'menu_items':[{'id':1,'item_name':'Dal'},{'id':2,'item_name':'Rice'}]}", "1,2"},
        {"menu items empty list wins", RUN(getMenuItemsList()), "GET", "/api/v1/menu-items", "", nullptr,
         "{'status':true,'menu_items':[],'items':[{'id':3}]}", ""},
        {"menu items bad entry", RUN(getMenuItemsList()), "GET", "/api/v1/menu-items", "", nullptr,
         "{'status':true,'menu_items':[{'id':3},4]}", ""},
        {"form options", RUN(getMenuItemFormOptions()), "GET", "/api/v1/menu-items/form-options", "", nullptr,
         "{'taxes':[{'id':1}]}", same},
        {"create dish", RUN(createMenuItem(j("{'name':'Dal','price':'120.00'}"))), "POST", "/api/v1/menu-items", "",
         "{'name':'Dal','price':'120.00'}", okReply, same},
        {"update dish by post", RUN(updateMenuItem(5, j("{'name':'Dal','price':'130.00'}"))), "POST",
         "/api/v1/menu-items/5", "", "{'name':'Dal','price':'130.00'}", okReply, same},
        {"delete dish", RUN(deleteMenuItem(5)), "DELETE", "/api/v1/menu-items/5", "", nullptr, okReply, same},
        {"dish unavailable", RUN(toggleMenuItemStatus(5, false)), "POST", "/api/v1/menu-items/5/toggle-status", "",
         "{'is_available':0}", okReply, same},
        {"dish available", RUN(toggleMenuItemStatus(5, true)), "POST", "/api/v1/menu-items/5/toggle-status", "",
         "{'is_available':1}", okReply, same},
        {"create menu", RUN(createMenu(j("{'menu_name':'Lunch','timing':'12-15'}"))), "POST", "/api/v1/menus", "",
         "{'menu_name':'Lunch','timing':'12-15'}", "{'menu':{'id':3}}", same},
        {"item categories from data", RUN(getItemCategories()), "GET", "/api/v1/item-categories", "", nullptr,
         "{'data':[{'id':1,'category_name':'Soups'}]}", "[{\"id\":1,\"category_name\":\"Soups\"}]"},
        {"item categories first key", RUN(getItemCategories()), "GET", "/api/v1/item-categories", "", nullptr,
         "{'status':false,'item_categories':[{'id':2}],'data':[{'id':1}]}", "[{\"id\":2}]"},
        {"item categories bad entry", RUN(getItemCategories()), "GET", "/api/v1/item-categories", "", nullptr,
         "{'categories':[{'id':2},'x']}", "[]"},
        {"create category", RUN(createItemCategory(j("{'category_name':'Soups'}"))), "POST",
         "/api/v1/item-categories", "", "{'category_name':'Soups'}", okReply, same},
        {"update category", RUN(updateItemCategoryApi(qs("4"), j("{'category_name':'Soup'}"))), "PUT",
         "/api/v1/item-categories/4", "", "{'category_name':'Soup'}", okReply, same},
        {"delete category", RUN(deleteItemCategoryApi(qs("4"))), "DELETE", "/api/v1/item-categories/4", "", nullptr,
         okReply, same},

        // People.
        {"customers search trimmed", RUN(getCustomers(qs("  Asha K "))), "GET", "/api/v1/customers",
         "page=1&per_page=15&search=Asha+K", nullptr, okReply, same},
        {"customers blank search", RUN(getCustomers(qs("   "))), "GET", "/api/v1/customers", "page=1&per_page=15",
         nullptr, okReply, same},
        {"create customer", RUN(createCustomer(j("{'name':'Asha','phone':'9876543210','phone_code':'91'}"))), "POST",
         "/api/v1/customers", "", "{'name':'Asha','phone':'9876543210','phone_code':'91'}", okReply, same},
        {"update customer", RUN(updateCustomer(qs("c1"), j("{'name':'Asha'}"))), "PUT", "/api/v1/customers/c1", "",
         "{'name':'Asha'}", okReply, same},
        {"delete customer", RUN(deleteCustomer(qs("c1"))), "DELETE", "/api/v1/customers/c1", "", nullptr, okReply,
         same},
        {"customer orders", RUN(getCustomerOrders(qs("c1"))), "GET", "/api/v1/customers/c1/orders",
         "page=1&per_page=15", nullptr, okReply, same},
        {"staff", RUN(getStaffList()), "GET", "/api/v1/staff", "", nullptr, "{'data':[],'roles':[]}", same},
        {"create staff", RUN(createStaff(j("{'name':'Anu','role':'waiter','password':'pw1','password_confirmation':'pw1'}"))),
         "POST", "/api/v1/staff", "", "{'name':'Anu','role':'waiter','password':'pw1','password_confirmation':'pw1'}",
         okReply, same},
        {"update staff", RUN(updateStaffApi(qs("s1"), j("{'name':'Anu'}"))), "PUT", "/api/v1/staff/s1", "",
         "{'name':'Anu'}", okReply, same},
        {"staff role", RUN(updateStaffRoleApi(qs("s1"), qs("manager"))), "PUT", "/api/v1/staff/s1/role", "",
         "{'role':'manager'}", okReply, same},
        {"delete staff", RUN(deleteStaffApi(qs("s1"))), "DELETE", "/api/v1/staff/s1", "", nullptr, okReply, same},
        {"roles", RUN(getRoles()), "GET", "/api/v1/roles", "", nullptr, "{'status':true,'data':[]}", same},
        {"roles refused with data", RUN(getRoles()), "GET", "/api/v1/roles", "", nullptr,
         "{'status':false,'data':[{'id':1}]}", same},
        {"create role", RUN(createRole(qs("Cashier"), 2, QList<qint64>() << 1 << 2)), "POST", "/api/v1/roles", "",
         "{'display_name':'Cashier','name':'Cashier','permission_ids':[1,2],'copy_from':2}", okReply, same},
        {"create role plain", RUN(createRole(qs("Cashier"), std::nullopt, QList<qint64>())), "POST", "/api/v1/roles",
         "", "{'display_name':'Cashier','name':'Cashier'}", okReply, same},
        {"delete role", RUN(deleteRole(3)), "DELETE", "/api/v1/roles/3", "", nullptr, okReply, same},
        {"role permissions", RUN(getRolePermissions(3)), "GET", "/api/v1/roles/3/permissions", "", nullptr, okReply,
         same},
        {"revoke permission", RUN(toggleRolePermission(3, 9, false)), "POST", "/api/v1/roles/3/permissions/9", "",
         "{'enabled':false}", okReply, same},
        {"grant permission", RUN(toggleRolePermission(3, 9, true)), "POST", "/api/v1/roles/3/permissions/9", "",
         "{'enabled':true}", okReply, same},
        {"permissions", RUN(getAllPermissions()), "GET", "/api/v1/permissions", "", nullptr, okReply, same},
        {"user permissions", RUN(getUserPermissions()), "GET", "/api/v1/user/permissions", "", nullptr, okReply, same},
        {"couriers filtered", RUN(getDeliveryExecutives(qs(" ab"), qs("On Delivery"))), "GET",
         "/api/v1/delivery-executives", "search=+ab&status=on_delivery&all=true", nullptr, okReply, same},
        {"couriers ALL", RUN(getDeliveryExecutives(qs(""), qs("ALL"))), "GET", "/api/v1/delivery-executives",
         "all=true", nullptr, okReply, same},
        {"couriers unfiltered", RUN(getDeliveryExecutives()), "GET", "/api/v1/delivery-executives", "all=true",
         nullptr, okReply, same},
        {"create courier", RUN(createDeliveryExecutive(j("{'name':'Raj','status':'available'}"))), "POST",
         "/api/v1/delivery-executives", "", "{'name':'Raj','status':'available'}", okReply, same},
        {"update courier", RUN(updateDeliveryExecutiveApi(qs("d1"), j("{'name':'Raj'}"))), "PUT",
         "/api/v1/delivery-executives/d1", "", "{'name':'Raj'}", okReply, same},
        {"delete courier", RUN(deleteDeliveryExecutiveApi(qs("d1"))), "DELETE", "/api/v1/delivery-executives/d1", "",
         nullptr, okReply, same},
        {"courier phone codes", RUN(getDeliveryPhoneCodes()), "GET", "/api/v1/delivery-executives/phone-codes", "",
         nullptr, "{'success':true,'data':['91']}", same},

        // Money and reports.
        {"expenses", RUN(getExpenses(qs(" "), qs("2024-01-01 "), qs(""))), "GET", "/api/v1/expenses",
         "page=1&per_page=50&start_date=2024-01-01", nullptr, "{'success':true,'data':[]}", same},
        {"expenses searched", RUN(getExpenses(qs(" tea "), qs("2024-01-01"), qs("2024-01-31"))), "GET",
         "/api/v1/expenses", "page=1&per_page=50&search=tea&start_date=2024-01-01&end_date=2024-01-31", nullptr,
         okReply, same},
        {"expense payment methods", RUN(getExpensePaymentMethods()), "GET", "/api/v1/expenses/payment-methods", "",
         nullptr, okReply, same},
        {"create expense", RUN(createExpense(j("{'expense_title':'Milk','amount':120.5}"))), "POST",
         "/api/v1/expenses", "", "{'expense_title':'Milk','amount':120.5}", okReply, same},
        {"update expense", RUN(updateExpense(qs("e1"), j("{'amount':99.0}"))), "PUT", "/api/v1/expenses/e1", "",
         "{'amount':99.0}", okReply, same},
        {"delete expense", RUN(deleteExpense(qs("e1"))), "DELETE", "/api/v1/expenses/e1", "", nullptr, okReply, same},
        {"expense categories", RUN(getExpenseCategories(qs(" dairy "))), "GET", "/api/v1/expense-categories",
         "all=true&search=dairy", nullptr, okReply, same},
        {"expense categories all", RUN(getExpenseCategories()), "GET", "/api/v1/expense-categories", "all=true",
         nullptr, okReply, same},
        {"create expense category", RUN(createExpenseCategory(j("{'name':'Dairy','description':'','is_active':1}"))),
         "POST", "/api/v1/expense-categories", "", "{'name':'Dairy','description':'','is_active':1}", okReply, same},
        {"update expense category", RUN(updateExpenseCategory(qs("ec1"), j("{'name':'Dairy'}"))), "PUT",
         "/api/v1/expense-categories/ec1", "", "{'name':'Dairy'}", okReply, same},
        {"delete expense category", RUN(deleteExpenseCategory(qs("ec1"))), "DELETE", "/api/v1/expense-categories/ec1",
         "", nullptr, okReply, same},
        {"payments", RUN(getPayments()), "GET", "/api/v1/payments", "all=true", nullptr, okReply, same},
        {"due payments", RUN(getDuePayments()), "GET", "/api/v1/payments/due", "all=true", nullptr, okReply, same},
        {"taxes list", RUN(getTaxes()), "GET", "/api/v1/taxes", "", nullptr, okReply, same},
        {"create tax", RUN(createTax(j("{'tax_name':'GST','percent':5}"))), "POST", "/api/v1/taxes", "",
         "{'tax_name':'GST','percent':5}", okReply, same},
        {"update tax", RUN(updateTax(3, j("{'tax_name':'GST','percent':12}"))), "PUT", "/api/v1/taxes/3", "",
         "{'tax_name':'GST','percent':12}", okReply, same},
        {"delete tax", RUN(deleteTax(3)), "DELETE", "/api/v1/taxes/3", "", nullptr, okReply, same},
        {"sales report empty", RUN(getSalesReportApi(qs(""), qs(""), qs(""), qs(""))), "GET", "/api/v1/reports/sales",
         "", nullptr, "{'success':true,'data':{}}", same},
        {"sales report", RUN(getSalesReportApi(qs("2024-01-01"), qs("2024-01-31"), qs("10:00:00"), qs(""))), "GET",
         "/api/v1/reports/sales", "start_date=2024-01-01&end_date=2024-01-31&start_time=10%3A00%3A00", nullptr,
         okReply, same},
        {"item report", RUN(getItemReportApi(qs("2024-01-01"), qs("2024-01-31"), qs("custom"), qs("09:00:00"), qs("23:00:00"))),
         "GET", "/api/v1/reports/items",
         "start_date=2024-01-01&end_date=2024-01-31&date_range_type=custom&start_time=09%3A00%3A00&end_time=23%3A00%3A00",
         nullptr, okReply, same},
        {"item report without range", RUN(getItemReportApi(qs("2024-01-01"), qs(""), std::nullopt, qs(""), qs(""))),
         "GET", "/api/v1/reports/items", "start_date=2024-01-01", nullptr, okReply, same},
        {"item report empty range", RUN(getItemReportApi(qs("2024-01-01"), qs(""), qs(""), qs(""), qs(""))), "GET",
         "/api/v1/reports/items", "start_date=2024-01-01", nullptr, okReply, same},
        {"category report", RUN(getCategoryReportApi(qs("2024-02-01"), qs("2024-02-02"), qs("today"), qs(""), qs(""))),
         "GET", "/api/v1/reports/categories", "start_date=2024-02-01&end_date=2024-02-02&date_range_type=today",
         nullptr, okReply, same},
        {"delivery app report", RUN(getDeliveryAppReportApi(qs(""), qs(""), qs("last_week"), qs(""), qs("18:00:00"))),
         "GET", "/api/v1/reports/delivery-apps", "date_range_type=last_week&end_time=18%3A00%3A00", nullptr, okReply,
         same},
        {"tax report tab last", RUN(getTaxReportApi(qs("2024-01-01"), qs(""), qs("all_time"), qs(""), qs("22:00:00"), qs("byDate"))),
         "GET", "/api/v1/reports/tax",
         "start_date=2024-01-01&date_range_type=all_time&end_time=22%3A00%3A00&tab=byDate", nullptr, okReply, same},
        {"tax report no tab", RUN(getTaxReportApi(qs("2024-01-01"), qs(""), std::nullopt, qs(""), qs(""), qs(""))),
         "GET", "/api/v1/reports/tax", "start_date=2024-01-01", nullptr, okReply, same},
        {"expense report all time", RUN(getExpenseReportApi(std::nullopt, std::nullopt, qs("all"))), "GET",
         "/api/v1/reports/expenses", "date_range_type=all", nullptr, okReply, same},
        {"expense report dates", RUN(getExpenseReportApi(qs("2024-01-01"), qs("2024-01-31"))), "GET",
         "/api/v1/reports/expenses", "start_date=2024-01-01&end_date=2024-01-31", nullptr, okReply, same},
        {"cancelled orders report", RUN(getCancelledOrdersReportApi(qs("2024-01-01"), qs("2024-01-31"), qs("this_month"))),
         "GET", "/api/v1/reports/cancelled-orders", "start_date=2024-01-01&end_date=2024-01-31&date_range_type=this_month",
         nullptr, okReply, same},
        {"removed kot items report", RUN(getRemovedKotItemsReportApi(qs("2024-01-01"), qs("2024-01-02"))), "GET",
         "/api/v1/reports/removed-kot-items", "start_date=2024-01-01&end_date=2024-01-02", nullptr, okReply, same},
        {"dashboard", RUN(getDashboardData()), "GET", "/api/v1/dashboard", "", nullptr,
         "{'status':true,'header_badges':{'today_orders_count':3},'today_orders_list':[{'id':1},{'id':2}]}",
         "orders today 3, 2 listed"},
        {"dashboard refused", RUN(getDashboardData()), "GET", "/api/v1/dashboard", "", nullptr,
         "{'status':false,'header_badges':{'today_orders_count':3}}", "none"},
        {"dashboard bare array", RUN(getDashboardData()), "GET", "/api/v1/dashboard", "", nullptr, "[{'status':true}]",
         "none"},
        {"dashboard ill-typed section", RUN(getDashboardData()), "GET", "/api/v1/dashboard", "", nullptr,
         "{'status':true,'statistics':[]}", "none"},

        // Settings and WhatsApp.
        {"settings", RUN(getRestaurantSettings()), "GET", "/api/v1/restaurant-settings", "", nullptr,
         "{'status':true,'restaurant':{'name':'Cafe'}}", same},
        {"settings saved as json", RUN(updateRestaurantSettings(j("{'name':'Cafe','email':'  '}"))), "POST",
         "/api/v1/restaurant-settings", "", "{'name':'Cafe','email':'  '}", okReply, same},
        {"settings empty logo path is json", RUN(updateRestaurantSettings(j("{'name':'Cafe'}"), qs(""))), "POST",
         "/api/v1/restaurant-settings", "", "{'name':'Cafe'}", okReply, same},
        {"whatsapp status", RUN(getWhatsAppStatusApi()), "GET", "/api/v1/whatsapp/status", "", nullptr,
         "{'status':'connected','name':'Cafe'}", same},
        {"whatsapp restart", RUN(restartWhatsAppApi()), "POST", "/api/v1/whatsapp/restart", "", nullptr,
         "{'success':true}", same},
        {"whatsapp logout", RUN(logoutWhatsAppApi()), "POST", "/api/v1/whatsapp/logout", "", nullptr,
         "{'success':true}", same},
        {"whatsapp message", RUN(sendWhatsAppMessageApi(qs("Table ready"), qs("919876543210"))), "POST",
         "/api/v1/whatsapp/send", "", "{'phone':'919876543210','message':'Table ready'}", "{'success':true}", same},
        {"whatsapp bill", RUN(sendWhatsAppBillApi(12)), "POST", "/api/v1/whatsapp/send-bill", "", "{'order_id':12}",
         "{'success':true}", same},
    };
    // No copy is made, and the table is const and lives until the program ends, so references to
    // rows and the name pointers stay valid between the data function and the test.
    return table;
}

// Operations that put a text id into their path, given an id that cannot be one segment:
// nothing may be sent, and the result is the failure form.
struct Refusal {
    // The row's data tag. It may repeat a tag from the call table, as "update table" does, because
    // the two tables feed different test functions.
    const char *name;
    // The text this yields is parsed as JSON by the test, so an operation belongs here only if its
    // result is shown as a JSON object with a status and a message. One that shows a list of ids
    // or "none" would not fit.
    Run run;
};

// Percent-encoding cannot rescue these ids. A dot means the same encoded or not, and URL handling
// resolves dot segments: /api/v1/customers/.. would end up as /api/v1/. An empty id would leave
// /api/v1/tables/, which names the collection instead of one table. The operation has to stop
// before building a request. An id like "r 1/2" is different, since encoding makes it one segment,
// and it is covered in the call table.
const std::vector<Refusal> &refusals()
{
    // Most rows use "..", "update area" uses a single dot, and two of the deletes use the empty
    // id. In "update table" the refused id is the second argument; the first is the area, which
    // travels in the body and is not held to this rule. Operations that take a number are not
    // listed, because a number cannot turn into a dot or an empty segment. A new operation with a
    // text id in its path needs a row here as well as in the call table.
    static const std::vector<Refusal> table = {
        {"update table", RUN(updateTable(qs("1"), qs(".."), 4, qs("active"), qs("T1")))},
        {"delete table", RUN(deleteTable(qs("")))},
        {"regenerate qr", RUN(regenerateTableQrCode(qs("..")))},
        {"update area", RUN(updateArea(qs("."), qs("Hall")))},
        {"delete area", RUN(deleteArea(qs("..")))},
        {"update reservation", RUN(updateReservationApi(qs(".."), j("{}")))},
        {"delete reservation", RUN(deleteReservationApi(qs("..")))},
        {"resolve waiter request", RUN(resolveWaiterRequestApi(qs("..")))},
        {"update category", RUN(updateItemCategoryApi(qs(".."), j("{}")))},
        {"delete category", RUN(deleteItemCategoryApi(qs("..")))},
        {"update customer", RUN(updateCustomer(qs(".."), j("{}")))},
        {"delete customer", RUN(deleteCustomer(qs("..")))},
        {"customer orders", RUN(getCustomerOrders(qs("..")))},
        {"update staff", RUN(updateStaffApi(qs(".."), j("{}")))},
        {"staff role", RUN(updateStaffRoleApi(qs(".."), qs("waiter")))},
        {"delete staff", RUN(deleteStaffApi(qs("..")))},
        {"update courier", RUN(updateDeliveryExecutiveApi(qs(".."), j("{}")))},
        {"delete courier", RUN(deleteDeliveryExecutiveApi(qs("..")))},
        {"update expense", RUN(updateExpense(qs(".."), j("{}")))},
        {"delete expense", RUN(deleteExpense(qs("..")))},
        {"update expense category", RUN(updateExpenseCategory(qs(".."), j("{}")))},
        {"delete expense category", RUN(deleteExpenseCategory(qs("")))},
    };
    // Handed out by reference for the same reason as the call table: rows are found again by
    // number.
    return table;
}

}  // namespace

// Runs both tables as data-driven tests and adds one case for a server that has gone away. The
// class holds no members and has no init or cleanup slot; each test function makes its own server
// and service, so no recorded request, token or scripted answer carries over from one row to the
// next. Qt Test finds the functions through the private slots section, so a test declared outside
// it would silently not run.
class EndpointCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs functions by name: the one ending in _data runs first to fill in the rows,
    // then the function without the suffix runs once per row. Renaming one without the other
    // breaks the pair, and the test would then find no row to fetch.
    void catalogue_data();
    void catalogue();
    void refusedIds_data();
    void refusedIds();
    // Has no data function, so it runs once and checks several operations in a row against the
    // same stopped server.
    void transportFailureGivesEmptyResults();
};

// Publishes row numbers instead of the rows themselves, so the callable and the raw pointers of a
// row need not pass through Qt's variant types.
void EndpointCatalogueTest::catalogue_data()
{
    // The column's name and type must match the variable fetched in the test function; a mismatch
    // stops the run when the row is fetched.
    QTest::addColumn<int>("row");
    // The table size is unsigned, so it is cast to int for the loop and the index is cast back for
    // the lookup. The first row is tagged "orders kot" and holds 0, the second "orders all" and
    // holds 1.
    for (int i = 0; i < int(calls().size()); ++i)
        QTest::newRow(calls()[size_t(i)].name) << i;
}

// Scripts one answer, runs one operation, then checks the request before the result. A failed
// QCOMPARE leaves the function, so the order of the checks decides what is reported: a wrong path
// shows up as a wrong path and not as the odd result that follows from it.
void EndpointCatalogueTest::catalogue()
{
    QFETCH(int, row);
    const Call &c = calls()[size_t(row)];
    // Declared before the service, so it is destroyed after it, and the service does not outlive
    // the server it talks to.
    ScriptedHttpServer server;
    RestaurantApiService api(server.origin());
    // Has to come before the operation runs, since the recorded request is checked for this token
    // in its Authorization header.
    api.setToken(QStringLiteral("test-token"));
    // The answer is registered before the call so that it is ready when the request arrives. The
    // page goes out as raw text because it would not parse as JSON. Its row expects the message
    // "HTTP 500: Internal Server Error", which is built from the status and not from the page's
    // own heading.
    if (c.reply[0] == '<')
        server.on(c.method, c.path).replyText(500, c.reply);
    else
        server.on(c.method, c.path).reply(200, j(c.reply));

    // Waits for the whole coroutine, so the request has been recorded and answered when the checks
    // below look at it.
    const QString result = await(c.run(api));

    // Exactly one request is allowed, which also catches a repeated attempt or an extra lookup. It
    // must come before the access to the first entry, which is not valid on an empty list.
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest &sent = server.requests().first();
    QCOMPARE(sent.method, c.method);
    QCOMPARE(sent.path, c.path);
    // The raw form is compared, because decoding would hide differences in order and escaping. For
    // couriers, search=+ab&status=on_delivery&all=true must arrive in just that order, with "On
    // Delivery" turned into on_delivery.
    QCOMPARE(sent.rawQuery, c.query);
    // The expected text is parsed and written again as wire text, so the single quotes and spacing
    // used in the table do not matter. Without an expected body the request must be empty, and on
    // failure the bytes that were sent are printed.
    if (c.body)
        QCOMPARE(sent.body, wireText(j(c.body)));
    else
        QVERIFY2(sent.body.isEmpty(), sent.body.constData());
    // Checked for every row, so an operation that builds its request without the shared token
    // fails here even if its path and body are right.
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer test-token"));
    // With "=" the reply is parsed and shown in the same way as the operation's own result, so
    // formatting cannot cause a difference, only content can. The conditional evaluates just the
    // chosen side, so the HTML page is not parsed as JSON. Example: the refused order details
    // reply must come back with its status false and its message intact, not replaced by an error
    // of the service's own.
    QCOMPARE(result, c.result == same ? show(j(c.reply)) : c.result);
}

// Same scheme as for the call table, with numbers that refer to the refusal table.
void EndpointCatalogueTest::refusedIds_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(refusals().size()); ++i)
        QTest::newRow(refusals()[size_t(i)].name) << i;
}

// Proves two things per row: nothing reached the server, and the caller still gets an ordinary
// failure object instead of an exception or an empty value.
void EndpointCatalogueTest::refusedIds()
{
    QFETCH(int, row);
    const Refusal &c = refusals()[size_t(row)];
    ScriptedHttpServer server;
    // Answers any request with success. If an operation did send something, it would get a normal
    // answer back and the checks below would fail clearly: the request count would not be 0, and
    // the status could come back true.
    server.otherwise().reply(200, j("{'status':true}"));
    // No token is set, because no request is expected to leave.
    RestaurantApiService api(server.origin());

    // The row gives back shown text, so it is parsed again to look at single fields. Text that is
    // not JSON makes the parser throw, which also fails the test.
    const Json result = Json::parse(await(c.run(api)).toStdString());

    // Looked at only after the operation has finished; a count taken earlier could be 0 simply
    // because the request was still on its way.
    QCOMPARE(server.requests().size(), 0);
    // The comparison is strict about type: a 0 or the text "false" would not equal the JSON value
    // false. A missing key makes at() throw.
    QCOMPARE(result.at("status"), Json(false));
    // Only the type is fixed, so the wording of the message can change without touching this test.
    QVERIFY(result.at("message").is_string());
}

// Shows what each kind of result looks like when no connection can be made. Operations with a
// plain list or optional result have no room for an error and give an empty value, while replies
// and JSON results say what happened.
void EndpointCatalogueTest::transportFailureGivesEmptyResults()
{
    ScriptedHttpServer server;
    RestaurantApiService api(server.origin());
    // The origin is read while the server is running and the server is stopped afterwards. The
    // service is left with a well-formed address at which nothing listens any more, so the failure
    // comes from connecting and not from a bad URL.
    server.stop();

    // For an operation that changes data, the caller can tell from the delivery state that the
    // request did not go out, which a bare status false would not show. Deleting an order and
    // cancelling a ticket are both held to this.
    QCOMPARE(await(api.deleteOrderApi(1)).delivery(), quenmora::api::Reply::Delivery::notSent);
    QCOMPARE(await(api.cancelKot(1)).delivery(), quenmora::api::Reply::Delivery::notSent);
    // Expects an optional without a value. An optional holding an empty text would not be equal to
    // it, so a failed lookup cannot pass for an order number.
    QCOMPARE(await(api.getPosOrderNumber()), std::optional<QString>());
    // The three calls from here cover different result lists: tables, areas and the JSON array of
    // categories. A caller cannot tell this outcome from a refusal, which the call table also
    // expects to give an empty list.
    QVERIFY(await(api.getPosTables()).isEmpty());
    QVERIFY(await(api.getAreas()).isEmpty());
    QVERIFY(await(api.getItemCategories()).isEmpty());
    // Called without a filter. The result is JSON, so the failure arrives as an object with status
    // and message, the same two fields that a server's refusal carries.
    const Json reply = await(api.getOrders());
    QCOMPARE(reply.at("status"), Json(false));
    // Only the start of the message is compared, because the text after the prefix describes the
    // network error and may differ between systems. The get call throws if the message is not a
    // string.
    QVERIFY(QString::fromStdString(reply.at("message").get<std::string>()).startsWith(QLatin1String("Connection error: ")));
}

// The class is declared in a .cpp file and uses Q_OBJECT, so the generated .moc has to be included
// here, after the full class definition. Without it the meta-object code is not compiled in and
// the slots cannot be found or linked.
QUENMORA_TEST(EndpointCatalogueTest)
#include "tst_endpoint_catalogue.moc"
